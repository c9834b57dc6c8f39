/*
 * Turns a caught failure into the message and class name that an error record prints. It also
 * turns such a pair back into a thrown exception of the matching class, so a recorded or injected
 * failure is thrown again as the class it names.
 */
#include "shared/Errors.h"

#include <new>

namespace varnolt {

FailureDescription describeFailure(std::exception_ptr failure) {
    try {
        // Rethrowing is how the held exception's type gets tested; Exception must be caught before
        // std::exception because it derives from std::runtime_error.
        std::rethrow_exception(failure);
    } catch (const Exception& e) {
        return {e.message(), e.className()};
    } catch (const std::bad_alloc&) {
        return {"Out of memory", "EOutOfMemory"};
    } catch (const std::exception& e) {
        return {e.what(), "Exception"};
    } catch (...) {
        return {"Unknown failure", "Exception"};
    }
}

void throwFailure(const std::string& className, const std::string& message) {
    if (className == "EOSError") throw EOSError(message);
    if (className == "EConvertError") throw EConvertError(message);
    if (className == "EInOutError") throw EInOutError(message);
    if (className == "EFOpenError") throw EFOpenError(message);
    if (className == "EFCreateError") throw EFCreateError(message);
    if (className == "EAccessViolation") throw EAccessViolation(message);
    if (className == "EDatabaseError") throw EDatabaseError(message);
    if (className == "EOutOfMemory") throw EOutOfMemory(message);
    if (className == "EReadError") throw EReadError(message);
    if (className == "EWriteError") throw EWriteError(message);
    // A name not listed above keeps its text as the class name of a plain Exception; an empty name
    // becomes "Exception".
    throw Exception(message, className.empty() ? "Exception" : className);
}

} // namespace varnolt
