#pragma once
// The report page's style sheet and script (src/report/page), built into the program.
namespace varnolt::report {

extern const char* const kPageStyle;
extern const char* const kPageScript;

} // namespace varnolt::report
