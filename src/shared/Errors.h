#pragma once
// Failures travel as exceptions that carry a message and the class name that error records print
// (" Exception Class = EOSError"). The class names are those a Windows administrator knows.
#include <exception>
#include <stdexcept>
#include <string>

namespace varnolt {

class Exception : public std::runtime_error {
public:
    explicit Exception(const std::string& message, std::string className = "Exception")
        : std::runtime_error(message), className_(std::move(className)) {}
    std::string message() const { return what(); }
    const std::string& className() const { return className_; }

private:
    std::string className_;
};

#define VARNOLT_ERROR_CLASS(Name)                                                        \
    class Name : public Exception {                                                      \
    public:                                                                              \
        explicit Name(const std::string& message, const std::string& cls = #Name)        \
            : Exception(message, cls) {}                                                 \
    };

VARNOLT_ERROR_CLASS(EOSError)
VARNOLT_ERROR_CLASS(EConvertError)
VARNOLT_ERROR_CLASS(EInOutError)
VARNOLT_ERROR_CLASS(EFOpenError)
VARNOLT_ERROR_CLASS(EFCreateError)
VARNOLT_ERROR_CLASS(EAccessViolation)
VARNOLT_ERROR_CLASS(EDatabaseError)
VARNOLT_ERROR_CLASS(EOutOfMemory)
VARNOLT_ERROR_CLASS(EReadError)
VARNOLT_ERROR_CLASS(EWriteError)

#undef VARNOLT_ERROR_CLASS

// What an error record prints of a failure: its message and its class name.
struct FailureDescription {
    std::string message;
    std::string className;
};

// Describes the exception held by `failure`: our own classes keep their class name, running out of
// memory is EOutOfMemory, any other standard exception is "Exception" with its what() text.
FailureDescription describeFailure(std::exception_ptr failure);

// Builds an exception of the named class (one of the classes above, or a plain Exception carrying
// that class name), as failure injection and recorded failures need.
[[noreturn]] void throwFailure(const std::string& className, const std::string& message);

} // namespace varnolt
