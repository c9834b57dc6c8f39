#pragma once
// Text <-> number conversions with the rules every INI and command-line reader of the system uses.
#include <string>
#include <string_view>

namespace varnolt {

// The value of a hexadecimal digit (0-9, a-f, A-F); -1 for any other character.
int hexDigitValue(char c);

// Integer text: leading blanks are skipped, then an optional sign ('+' or '-'), then either decimal
// digits or a hexadecimal prefix ('$', 'x', 'X', "0x", "0X") followed by hexadecimal digits; the whole
// rest must be digits (no trailing blanks). Decimal values must fit in 32 signed bits; hexadecimal
// values are 32-bit patterns (up to 8 significant digits, "$FFFFFFFF" is -1).
bool TryStrToInt(std::string_view text, int& value);
// As TryStrToInt; a text that does not convert throws EConvertError
// ("'<text>' is not a valid integer value").
int StrToInt(std::string_view text);
// As TryStrToInt; a text that does not convert yields `def`.
int StrToIntDef(std::string_view text, int def);

// Float text with '.' as the decimal separator: optional blanks around, an optional sign, digits with
// at most one '.', an optional exponent ('e' or 'E', optional sign, digits). "INF" and "NAN" do not
// convert.
bool TryStrToFloat(std::string_view text, double& value);
// The shortest general decimal form with up to 15 significant digits: "0.1", "123.456", "1E15",
// "1.5E-7", "-2"; not-a-number and infinities give "NAN", "INF" and "-INF".
std::string FloatToStr(double value);

} // namespace varnolt
