/*
 * Turns strftime formats into Windows pictures in two passes. tokenize splits the format into
 * conversion tokens, each with its picture and a time-of-day mark, and literal tokens whose
 * neighbouring text is merged. The public functions then filter that list. render joins what is
 * left, quoting literals and collapsing blanks. windowsPicture drops only conversions that have no
 * picture; windowsDatePicture also drops time conversions and every literal that does not directly
 * follow a kept date conversion.
 */
#include "platform/linux/DatePicture.h"

#include <vector>

namespace varnolt::platform::linuxbackend {

namespace {

// One item of a tokenized format. timeOfDay is also set for conversions with no picture, so the
// date filter drops them along with the time.
struct Token {
    bool conversion = false;
    bool timeOfDay = false;
    std::string text; // a picture for a conversion, the literal text otherwise
};

// Composite conversions, written out.
std::string_view expansion(char c) {
    switch (c) {
    case 'T': return "%H:%M:%S";
    case 'R': return "%H:%M";
    case 'r': return "%I:%M:%S %p";
    case 'D': return "%m/%d/%y";
    case 'F': return "%Y-%m-%d";
    default: return {};
    }
}

// The picture of one conversion; `unpadded` for glibc's "-" flag. Empty for conversions that have
// no picture (time zone, week numbers).
std::string picture(char c, bool unpadded, bool& timeOfDay) {
    timeOfDay = false;
    switch (c) {
    case 'd': return unpadded ? "d" : "dd";
    case 'e': return "d";
    case 'm': return unpadded ? "M" : "MM";
    case 'y': return "yy";
    case 'Y': case 'G': return "yyyy";
    case 'b': case 'h': return "MMM";
    case 'B': return "MMMM";
    case 'a': return "ddd";
    case 'A': return "dddd";
    default: break;
    }
    // Reached only for letters the first switch does not know, so every picture from here on, and
    // the empty result for an unknown letter, counts as time of day.
    timeOfDay = true;
    switch (c) {
    case 'H': return unpadded ? "H" : "HH";
    case 'k': return "H";
    case 'I': return unpadded ? "h" : "hh";
    case 'l': return "h";
    case 'M': return unpadded ? "m" : "mm";
    case 'S': return unpadded ? "s" : "ss";
    case 'p': case 'P': return "tt";
    default: return {};
    }
}

void appendLiteral(std::vector<Token>& tokens, std::string_view text) {
    if (text.empty()) return;
    // Adjacent literal text joins the last literal token, so a literal token always holds the
    // whole run between two conversions; the date filter relies on this when it keeps one literal.
    if (!tokens.empty() && !tokens.back().conversion) tokens.back().text += text;
    else tokens.push_back({false, false, std::string(text)});
}

void tokenize(std::string_view format, std::vector<Token>& tokens, int depth = 0) {
    for (std::size_t i = 0; i < format.size(); ++i) {
        // A lone '%' at the very end of the format is kept as literal text.
        if (format[i] != '%' || i + 1 >= format.size()) {
            appendLiteral(tokens, format.substr(i, 1));
            continue;
        }
        char c = format[++i];
        bool unpadded = false;
        // Flags and the E/O modifiers are skipped, and only '-' changes the picture. Example:
        // "%-d.%m.%Y" gives d, ".", MM, ".", yyyy and renders "d.MM.yyyy".
        while ((c == '-' || c == '_' || c == '0' || c == '^' || c == '#' || c == 'E' || c == 'O') && i + 1 < format.size()) {
            unpadded = unpadded || c == '-';
            c = format[++i];
        }
        if (c == '%') { appendLiteral(tokens, "%"); continue; }
        if (c == 'n' || c == 't') { appendLiteral(tokens, " "); continue; }
        // Composites expand one level only, so a composite letter met inside an expansion falls
        // through to picture(), which gives it none.
        if (const auto composite = expansion(c); !composite.empty() && depth == 0) {
            tokenize(composite, tokens, depth + 1);
            continue;
        }
        Token token{true, false, {}};
        token.text = picture(c, unpadded, token.timeOfDay);
        if (token.text.empty()) token.timeOfDay = true; // %Z, %z, %s...: no picture, dropped like a time
        tokens.push_back(std::move(token));
    }
}

bool isAsciiLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

// A literal as a picture: letters (and the quote itself) go inside quotes.
std::string quoted(std::string_view literal) {
    std::string out;
    bool open = false;
    for (char c : literal) {
        const bool needsQuote = isAsciiLetter(c);
        if (c == '\'') {
            if (open) { out += '\''; open = false; }
            out += "''";
            continue;
        }
        if (needsQuote != open) { out += '\''; open = needsQuote; }
        out += c;
    }
    if (open) out += '\'';
    return out;
}

std::string collapseBlanks(const std::string& text) {
    std::string out;
    for (char c : text) {
        // Skips leading blanks and reduces each run of blanks to one; the loop below strips
        // trailing ones, as when a dropped %Z leaves "HH:mm " behind.
        if (c == ' ' && (out.empty() || out.back() == ' ')) continue;
        out += c;
    }
    while (!out.empty() && out.back() == ' ') out.pop_back();
    return out;
}

std::string render(const std::vector<Token>& tokens) {
    std::string out;
    for (const Token& token : tokens) out += token.conversion ? token.text : quoted(token.text);
    return collapseBlanks(out);
}

} // namespace

std::string windowsPicture(std::string_view format) {
    std::vector<Token> tokens;
    tokenize(format, tokens);
    std::vector<Token> kept;
    for (Token& token : tokens)
        if (!token.conversion || !token.text.empty()) {
            // Re-appending merges the literals on both sides of a dropped conversion into one
            // token.
            if (!token.conversion) appendLiteral(kept, token.text);
            else kept.push_back(std::move(token));
        }
    return render(kept);
}

std::string windowsDatePicture(std::string_view format) {
    std::vector<Token> tokens;
    tokenize(format, tokens);
    // Keep the date conversions; of the literals, keep only one between two kept conversions: the
    // one that directly followed the earlier conversion.
    std::vector<Token> kept;
    // Traced on "%a %d %b %Y %T %Z": the blank after yyyy is kept, then %H closes the window, so
    // the colons and the blank before %Z fall away. The trailing blank is popped, which leaves
    // "ddd dd MMM yyyy".
    bool literalAllowed = false;
    for (Token& token : tokens) {
        if (token.conversion) {
            if (token.timeOfDay) {
                literalAllowed = false;
                continue;
            }
            kept.push_back(std::move(token));
            literalAllowed = true;
        } else if (literalAllowed) {
            kept.push_back(std::move(token));
            literalAllowed = false;
        }
    }
    while (!kept.empty() && !kept.back().conversion) kept.pop_back();
    return render(kept);
}

} // namespace varnolt::platform::linuxbackend
