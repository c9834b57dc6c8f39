#pragma once
// How the census turns the pack's lists and device records into the texts it stores.
#include <string>
#include <string_view>

#include "agent/run/CensusContext.h"
#include "platform/SystemInfo.h"

namespace varnolt::agent {

// The text of a list (each entry followed by CR LF) with its ends trimmed.
std::string trimmedListText(const TextList& list);
// That text split into lines again: outer empty lines vanish, inner ones stay.
TextList linesOfTrimmedText(const TextList& list);

// The device name rule: the friendly name when it is not empty, else the description; trimmed.
std::string deviceName(const platform::TDevice& device);
// The names (device name rule) of the devices of the pack's device list whose class name equals
// `className` without regard to letter case, in list order.
TextList listDevicesOfClass(const platform::TDevicesInfo& devices, std::string_view className);

// "model version (maker)": each part only when it is not empty after trimming. Appends to `text`
// part by part, so a failing read leaves the parts already built in place.
void appendVersionPart(std::string& text, const std::string& version);
void appendMakerPart(std::string& text, const std::string& maker);

} // namespace varnolt::agent
