// The media part of the pack: the names of the wave output devices (waveOutGetDevCapsA). The pack
// names no sound card index of its own (-1): the census then takes the first media device that has
// an audio interface, or the first wave output device.
#include "platform/win32/WindowsApi.h"
#include <mmsystem.h>

#include "platform/win32/PackFacts.h"
#include "platform/win32/answers/BufferText.h"

namespace varnolt::platform::win32 {

SystemInfoData::MediaData readMediaFacts() {
    SystemInfoData::MediaData media;
    const UINT count = waveOutGetNumDevs();
    for (UINT device = 0; device < count; ++device) {
        WAVEOUTCAPSA caps{};
        if (waveOutGetDevCapsA(device, &caps, sizeof caps) == MMSYSERR_NOERROR)
            media.WAVEOut.push_back(bufferText(caps.szPname, sizeof caps.szPname));
    }
    return media;
}

} // namespace varnolt::platform::win32
