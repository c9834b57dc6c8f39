/*
 * Turns pack data into stored texts: lists joined with CR LF then trimmed, device names by one
 * rule, devices filtered by class, and optional version and maker parts appended to a text.
 */
#include "agent/facts/PackText.h"

#include "shared/Cp1252.h"

namespace varnolt::agent {

std::string trimmedListText(const TextList& list) { return trimText(joinLinesCrLf(list)); }

TextList linesOfTrimmedText(const TextList& list) { return splitLines(trimmedListText(list)); }

std::string deviceName(const platform::TDevice& device) {
    // The choice is made before trimming, so a friendly name of only spaces is kept and yields an
    // empty name instead of the description.
    return trimText(device.FriendlyName.empty() ? device.Description : device.FriendlyName);
}

TextList listDevicesOfClass(const platform::TDevicesInfo& devices, std::string_view className) {
    TextList names;
    const int count = devices.DeviceCount();
    for (int i = 0; i < count; ++i) {
        const platform::TDevice device = devices.Device(i);
        if (sameText(device.ClassName, className)) names.push_back(deviceName(device));
    }
    return names;
}

void appendVersionPart(std::string& text, const std::string& version) {
    const std::string trimmed = trimText(version);
    if (!trimmed.empty()) text += " " + trimmed;
}

void appendMakerPart(std::string& text, const std::string& maker) {
    const std::string trimmed = trimText(maker);
    if (!trimmed.empty()) text += " (" + trimmed + ")";
}

} // namespace varnolt::agent
