#pragma once
// The antivirus of a workstation, as its software list tells it: the census lists the products it
// knows by their titles and adds the definitions date of some ("Norton Current Virus Defs
// 2003/12/15"); other products are recognised by well-known words in their titles.
#include "report/ReportTypes.h"

namespace varnolt::report {

AntivirusFacts FindAntivirus(const TextList& software);

// The state of the facts on day `today`: definitions older than `maxAgeDays` are outdated.
AntivirusState AntivirusStateOn(const AntivirusFacts& facts, DayNumber today, int maxAgeDays);

} // namespace varnolt::report
