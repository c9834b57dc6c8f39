// The census steps of the shares and printers.
#include "agent/facts/netint.h"

namespace varnolt::agent {

void CollectShares(CensusContext& ctx) {
    // A share list that cannot be read leaves both lists empty; the step's record says why.
    ctx.Record.ShareNames.clear();
    ctx.Record.SharePaths.clear();
    ShareLists shares = ListShares(ctx);
    ctx.Record.ShareNames = std::move(shares.Names);
    ctx.Record.SharePaths = std::move(shares.Paths);
}

void CollectPrinters(CensusContext& ctx) { ctx.Record.Printers = ListPrinters(ctx.Platform); }

} // namespace varnolt::agent
