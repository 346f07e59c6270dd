# Writes a C++ source that holds the given text files as string constants, so that the
# executables can create their stores without any file beside them.
#   cmake -DOUTPUT=file.cpp -DNAMES="a;b" -DFILES="a.csv;b.csv" -P EmbedText.cmake
set(content "// Generated from the files under data/; do not edit.\n#include <string_view>\n\nnamespace tesseron::embedded {\n\n")
list(LENGTH NAMES count)
math(EXPR last "${count} - 1")
foreach(index RANGE ${last})
  list(GET NAMES ${index} name)
  list(GET FILES ${index} file)
  file(READ ${file} text)
  # Raw string literals are split into pieces well below compiler limits.
  string(LENGTH "${text}" length)
  string(APPEND content "extern const std::string_view ${name};\nconst std::string_view ${name} =\n")
  set(offset 0)
  while(offset LESS length)
    string(SUBSTRING "${text}" ${offset} 16000 piece)
    string(APPEND content "    R\"embedded(${piece})embedded\"\n")
    math(EXPR offset "${offset} + 16000")
  endwhile()
  string(APPEND content "    \"\";\n\n")
endforeach()
string(APPEND content "}  // namespace tesseron::embedded\n")
file(WRITE ${OUTPUT}.tmp "${content}")
file(COPY_FILE ${OUTPUT}.tmp ${OUTPUT} ONLY_IF_DIFFERENT)
