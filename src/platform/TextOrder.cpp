/*
 * Compares texts for display in the user's locale, ignoring case: CompareStringA on Windows, the
 * word-sort reproduction elsewhere.
 */
#include "platform/TextOrder.h"

#ifdef _WIN32
#include <windows.h>
#else
#include "shared/WordSort.h"
#endif

namespace varnolt::platform {

int LocaleCompareText(std::string_view a, std::string_view b) {
#ifdef _WIN32
    const int order = CompareStringA(LOCALE_USER_DEFAULT, NORM_IGNORECASE, a.data(), static_cast<int>(a.size()),
                                     b.data(), static_cast<int>(b.size()));
    // Subtracting 2 turns 1, 2, 3 into -1, 0, 1.
    return order - CSTR_EQUAL; // CSTR_LESS_THAN, CSTR_EQUAL, CSTR_GREATER_THAN are 1, 2, 3
#else
    return wordSortCompare(a, b);
#endif
}

} // namespace varnolt::platform
