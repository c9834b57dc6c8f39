#include "platform/win32/answers/VersionAnswers.h"

#include "platform/win32/answers/BufferText.h"

namespace varnolt::platform::win32 {

OsVersionFacts osVersionFactsOf(const OsVersionAnswer& answer) {
    return {OsVersion{answer.platformId, answer.major, answer.minor, BuildNumberOf(answer.platformId, answer.build),
                      bufferText(answer.csdBuffer)},
            answer.extended};
}

} // namespace varnolt::platform::win32
