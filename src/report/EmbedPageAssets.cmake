# Writes a C++ source that holds the page's style sheet and script as string constants, so that the
# report program writes a self-contained page without files beside it.
# Arguments: -DCSS=<file> -DJS=<file> -DOUT=<file>
file(READ ${CSS} css_text)
file(READ ${JS} js_text)
set(content "// Generated from src/report/page at build time; edit those files instead.\n")
string(APPEND content "#include \"report/PageAssets.h\"\n\nnamespace varnolt::report {\n\n")
string(APPEND content "const char* const kPageStyle = R\"VARNOLT_PAGE(${css_text})VARNOLT_PAGE\";\n\n")
string(APPEND content "const char* const kPageScript = R\"VARNOLT_PAGE(${js_text})VARNOLT_PAGE\";\n\n")
string(APPEND content "} // namespace varnolt::report\n")
file(WRITE ${OUT}.tmp "${content}")
file(COPY_FILE ${OUT}.tmp ${OUT} ONLY_IF_DIFFERENT)
