#pragma once
// The messages of the error records, by error key. Every message begins with a blank.
#include <string_view>

namespace varnolt::agent {

// The message of a census step's key ("ErrOS" -> " Erreur lors de la recherche des OS"), in
// Windows-1252; empty for an unknown key and for "ErrMain".
std::string_view StepMessage(std::string_view key);

} // namespace varnolt::agent
