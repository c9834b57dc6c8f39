/*
 * Maps each error key to the message of its record through a fixed table searched from the start.
 * The census step keys, the keys nested in the OS-specific step, and the parameter and
 * write-failure keys each have a row.
 */
#include "agent/run/StepMessages.h"

#include <array>
#include <utility>

namespace varnolt::agent {
namespace {

// Rows are searched in order and the first matching key wins, so a repeated key would never be
// reached. Each message begins with a blank because it is appended straight after the version
// stamp. A literal is split where the letter after a hex escape is itself a hex digit, since the
// escape would otherwise take that letter in.
constexpr std::array<std::pair<std::string_view, std::string_view>, 31> kMessages{{
    {"ErrParam", " Param\xE8tre invalide"},
    {"ErrMAC", " Erreur lors de la recherche de l'adresse MAC"},
    {"ErrOS", " Erreur lors de la recherche des OS"},
    {"ErrOSInfo", " Erreur lors de la recherche des informations du OS"},
    {"ErrCpu", " Erreur lors de la recherche des processeurs"},
    {"ErrDrives", " Erreur lors de la recherche des disques"},
    {"ErrPhysicalDrives", " Erreur lors de la recherche des disques physiques"},
    {"ErrCpuSpeed", " Erreur lors de la recherche de la vitesse du processeur"},
    {"ErrBios", " Erreur lors de la recherche des info du bios"},
    {"ErrNetCards", " Erreur lors de la recherche des cartes r\xE9seaux"},
    {"ErrModems", " Erreur lors de la recherche des modems"},
    {"ErrOSSpe", " Erreur lors de la recherche des \xE9l\xE9ments sp\xE9" "cifiques au OS"},
    {"ErrMoni", " Erreur lors de la recherche de moniteurs"},
    {"ErrSon", " Erreur lors de la recherche de cartes de son"},
    {"ErrVideo", " Erreur lors de la recherche de cartes vid\xE9o"},
    {"ErrVidRam", " Erreur lors de la recherche de la m\xE9moire vive de la carte vid\xE9o"},
    {"ErrMother", " Erreur lors de la recherche de la Carte Ma\xEEtresse"},
    {"ErrSerial", " Erreur lors de la recherche du num\xE9ro de s\xE9rie de la Carte Ma\xEEtresse"},
    {"ErrModel", " Erreur lors de la recherche du Mod\xE8le"},
    {"ErrModelSerial", " Erreur lors de la recherche du num\xE9ro de s\xE9rie du Mod\xE8le"},
    {"ErrIP", " Erreur lors de la recherche de l'adresse IP"},
    {"ErrGate", " Erreur lors de la recherche des Passerelles"},
    {"ErrUser", " Erreur lors de la recherche du nom d'utilisateur"},
    {"ErrSouris", " Erreur lors de la recherche de souris"},
    {"ErrClaviers", " Erreur lors de la recherche de claviers"},
    {"ErrShares", " Erreur lors de la recherche des shares"},
    {"ErrRam", " Erreur lors de la recherche de la ram"},
    {"ErrPrinter", " Erreur lors de la recherche des imprimantes"},
    {"ErrSlot", " Erreur lors de la recherche des Slot de ram"},
    {"ErrLogi", " Erreur lors de la recherche des logiciels"},
    {"ErrEcrit", " Erreur lors de l'\xE9" "criture des informations"},
}};

} // namespace

// A linear scan over the rows; a key with no row, such as "ErrMain", gives an empty view, so its
// record carries no message. The view points into static string literals and stays valid for the
// whole program.
std::string_view StepMessage(std::string_view key) {
    for (const auto& [k, message] : kMessages)
        if (k == key) return message;
    return {};
}

} // namespace varnolt::agent
