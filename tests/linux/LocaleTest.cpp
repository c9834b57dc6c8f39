// Regional settings: strftime formats as Windows pictures, the C library's locale sources, and the
// system's locale choice.
#include <gtest/gtest.h>

#include "LinuxTestSupport.h"
#include "platform/linux/DatePicture.h"
#include "platform/linux/LocaleSources.h"
#include "platform/linux/SystemLocale.h"

namespace varnolt::platform::linuxbackend {
namespace {

using test::ScratchRoot;

TEST(DatePictureTest, WholeFormatsBecomeWindowsPictures) {
    // The cases cover the mappings: %-d and %e give d, %B gives MMMM, %T gives 24-hour fields, and
    // %r and %P give the 12-hour h with tt. %Z and the O/E modifiers have no picture of their own.
    // Literal letters are quoted, and a lone % passes through.
    const struct {
        const char* format;
        const char* picture;
    } cases[] = {
        {"%d/%m/%Y", "dd/MM/yyyy"},
        {"%Y-%m-%d", "yyyy-MM-dd"},
        {"%m/%d/%y", "MM/dd/yy"},
        {"%d.%m.%Y", "dd.MM.yyyy"},
        {"%-d/%-m/%Y", "d/M/yyyy"},
        {"%e %B %Y", "d MMMM yyyy"},
        {"%T", "HH:mm:ss"},
        {"%r", "hh:mm:ss tt"},
        {"%l:%M:%S %P %Z", "h:mm:ss tt"},     // the time zone has no picture
        {"%H h %M", "HH 'h' mm"},            // literal letters are quoted
        {"%Hh%M", "HH'h'mm"},
        {"%d de %B", "dd 'de' MMMM"},
        {"%OH:%EM", "HH:mm"},               // alternative digits and eras read as the plain field
        {"l'an %Y", "'l''''an' yyyy"},  // a quote inside a literal is doubled
        {"", ""},
        {"%", "%"},
    };
    for (const auto& c : cases) EXPECT_EQ(windowsPicture(c.format), c.picture) << c.format;
}

TEST(DatePictureTest, LongDatesKeepOnlyTheDatePart) {
    // windowsDatePicture keeps only the date directives and the text between them, collapsing the
    // dropped time and zone parts. For example, "%a %b %e %H:%M:%S %Z %Y" becomes "ddd MMM d
    // yyyy". A format with no date part gives an empty picture.
    const struct {
        const char* format;
        const char* picture;
    } cases[] = {
        {"%a %b %e %H:%M:%S %Z %Y", "ddd MMM d yyyy"},      // C
        {"%a %d %b %Y %T %Z", "ddd dd MMM yyyy"},           // fr_CA
        {"%a %-d. %b %H:%M:%S %Z %Y", "ddd d. MMM yyyy"},   // de_DE
        {"%a %b %e %r %Z %Y", "ddd MMM d yyyy"},            // en_US
        {"%A %-e %B %Y, %H:%M:%S (UTC%z)", "dddd d MMMM yyyy"},
        {"%H:%M", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(windowsDatePicture(c.format), c.picture) << c.format;
}

TEST(LocaleSourcesTest, ReadsValuesWithEscapesUnicodeAndCopies) {
    ScratchRoot root;
    // escape_char is '/' here, so "//" in d_fmt is one slash. <Uxxxx> names a code point. ";/" at
    // a line's end continues a list onto the next line, and only its first string is the value.
    // The %-line is a comment by comment_char.
    root.write("/usr/share/i18n/locales/xx_YY", "comment_char %\nescape_char /\n% a comment with \"quotes\"\n"
                                                 "LC_TIME\nd_fmt   \"%d//%m//%Y\"\n"
                                                 "t_fmt   \"%H<U0068>%M\"\n"
                                                 "day \"<U0064><U0069>m.\";/\n    \"lun.\"\nEND LC_TIME\n"
                                                 "LC_MONETARY\ncopy \"zz_ZZ\"\nEND LC_MONETARY\n");
    root.write("/usr/share/i18n/locales/zz_ZZ", "LC_MONETARY\nint_curr_symbol \"EUR \"\nEND LC_MONETARY\n"
                                                 "LC_IDENTIFICATION\nlanguage \"Z\\\"s\"\nEND LC_IDENTIFICATION\n");
    SystemFiles files(root.path());
    LocaleSources sources(files);
    EXPECT_EQ(sources.value("xx_YY", "LC_TIME", "d_fmt"), "%d/%m/%Y");
    EXPECT_EQ(sources.value("xx_YY", "LC_TIME", "t_fmt"), "%Hh%M");
    EXPECT_EQ(sources.value("xx_YY", "LC_TIME", "day"), "dim.");
    EXPECT_EQ(sources.value("xx_YY", "LC_MONETARY", "int_curr_symbol"), "EUR ");
    // zz_ZZ sets no escape_char, so the backslash escapes the inner quote.
    EXPECT_EQ(sources.value("zz_ZZ", "LC_IDENTIFICATION", "language"), "Z\"s");
    EXPECT_EQ(sources.value("xx_YY", "LC_TIME", "date_fmt"), std::nullopt);
    EXPECT_EQ(sources.value("xx_YY", "LC_ADDRESS", "country_name"), std::nullopt);
    // A locale with no source file gives nullopt.
    EXPECT_EQ(sources.value("missing", "LC_TIME", "d_fmt"), std::nullopt);
    // A name that climbs out of the locales folder also gives nullopt.
    EXPECT_EQ(sources.value("../../etc/passwd", "LC_TIME", "d_fmt"), std::nullopt);
}

TEST(LocaleSourcesTest, CopyLoopsEndAndUnclosedFilesReadWhatTheyHold) {
    ScratchRoot root;
    // aa_AA copies bb_BB, which copies aa_AA back. The lookup has to stop and return nullopt
    // instead of following the copies without end.
    root.write("/usr/share/i18n/locales/aa_AA", "LC_TIME\ncopy \"bb_BB\"\nEND LC_TIME\n");
    root.write("/usr/share/i18n/locales/bb_BB", "LC_TIME\ncopy \"aa_AA\"\nEND LC_TIME\n");
    // cc_CC has no END line and its last string has no closing quote. Values up to the end of the
    // file are still read.
    root.write("/usr/share/i18n/locales/cc_CC", "LC_TIME\nd_fmt \"%d\"\nt_fmt \"%H");
    SystemFiles files(root.path());
    LocaleSources sources(files);
    EXPECT_EQ(sources.value("aa_AA", "LC_TIME", "d_fmt"), std::nullopt);
    EXPECT_EQ(sources.value("cc_CC", "LC_TIME", "d_fmt"), "%d");
    EXPECT_EQ(sources.value("cc_CC", "LC_TIME", "t_fmt"), "%H");
}

TEST(SystemLocaleTest, TheRecordedDesktopIsCanadianFrench) {
    SystemFiles files(test::fixtureRoot("desktop"));
    const auto locale = readSystemLocale(files);
    EXPECT_EQ(locale.FullCountryCode, "Canada");
    EXPECT_EQ(locale.FullLocalizeLanguage, "Canadian French (Canada)");
    EXPECT_EQ(locale.InternationalMonetarySymbol, "CAD");
    EXPECT_EQ(locale.ShortDateFormat, "yyyy-MM-dd");
    EXPECT_EQ(locale.LongDateFormat, "ddd dd MMM yyyy");
    EXPECT_EQ(locale.TimeFormat, "HH:mm:ss");
}

TEST(SystemLocaleTest, LocaleNamesLeadToTheirSourceFiles) {
    ScratchRoot root;
    SystemFiles files(root.path());
    // With no locale settings file, every category reads as C.
    EXPECT_EQ(systemLocaleName(files, "LC_TIME"), "C"); // nothing set
    // The encoding part (.UTF-8) is dropped and the @euro modifier is kept. A category's own
    // variable wins over LANG.
    root.write("/etc/locale.conf", "LANG=de_DE.UTF-8@euro\nLC_MONETARY=fr_CH.utf8\n");
    EXPECT_EQ(systemLocaleName(files, "LC_TIME"), "de_DE@euro");
    EXPECT_EQ(systemLocaleName(files, "LC_MONETARY"), "fr_CH");
    // Once /etc/default/locale exists, /etc/locale.conf is not consulted. LANG=C.UTF-8 gives C
    // even though locale.conf names fr_CH for LC_MONETARY.
    root.write("/etc/default/locale", "LANG=C.UTF-8\n"); // read before /etc/locale.conf
    EXPECT_EQ(systemLocaleName(files, "LC_MONETARY"), "C");
    // LC_ALL overrides both LANG and the category, and POSIX is reported as C.
    root.write("/etc/default/locale", "LANG=en_US.UTF-8\nLC_ALL=POSIX\n");
    EXPECT_EQ(systemLocaleName(files, "LC_TIME"), "C");
}

TEST(SystemLocaleTest, WithoutLocaleSourcesTheCLocaleIsBuiltInAndOthersStayEmpty) {
    ScratchRoot root;
    SystemFiles files(root.path());
    auto locale = readSystemLocale(files);
    // The C locale's formats are built in and need no source file.
    EXPECT_EQ(locale.ShortDateFormat, "MM/dd/yy");
    EXPECT_EQ(locale.LongDateFormat, "ddd MMM d yyyy");
    EXPECT_EQ(locale.TimeFormat, "HH:mm:ss");
    EXPECT_EQ(locale.FullCountryCode, "");
    EXPECT_EQ(locale.InternationalMonetarySymbol, "");

    // sv_SE has no source file here, so its fields stay empty instead of falling back on C.
    root.write("/etc/default/locale", "LANG=sv_SE.UTF-8\n");
    locale = readSystemLocale(files);
    EXPECT_EQ(locale.ShortDateFormat, "");
    EXPECT_EQ(locale.TimeFormat, "");
    EXPECT_EQ(locale.FullLocalizeLanguage, "");
}

TEST(SystemLocaleTest, NonAsciiTextsArriveInWindows1252) {
    ScratchRoot root;
    // The quotes around the value are removed before the name is used.
    root.write("/etc/default/locale", "LANG=\"fr_FR.UTF-8\"\n");
    root.write("/usr/share/i18n/locales/fr_FR", "LC_IDENTIFICATION\nlanguage \"Fran<U00E7>ais\"\nterritory \"France\"\n"
                                                 "END LC_IDENTIFICATION\nLC_TIME\nd_fmt \"%d/%m/%Y\"\nEND LC_TIME\n");
    SystemFiles files(root.path());
    const auto locale = readSystemLocale(files);
    // <U00E7> becomes a single Windows-1252 byte. The language is joined with the territory in
    // parentheses.
    EXPECT_EQ(locale.FullLocalizeLanguage, "Fran\xE7" "ais (France)");
    EXPECT_EQ(locale.ShortDateFormat, "dd/MM/yyyy");
}

} // namespace
} // namespace varnolt::platform::linuxbackend
