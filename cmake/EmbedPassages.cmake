# Writes a C++ source that holds the reading passages as UTF-16 literals, so that the program
# carries them inside and reads no file when it runs.
# Called as: cmake -DOUTPUT=<file.cpp> -DPASSAGES=<a.txt;b.txt;...> -P EmbedPassages.cmake
set(delimiter "lamha_passage")
set(body "")
foreach(passage IN LISTS PASSAGES)
  file(READ "${passage}" text)
  string(FIND "${text}" ")${delimiter}\"" clash)
  if(NOT clash EQUAL -1)
    message(FATAL_ERROR "${passage} holds the literal's delimiter")
  endif()
  string(APPEND body "    uR\"${delimiter}(${text})${delimiter}\",\n")
endforeach()
list(LENGTH PASSAGES count)
file(WRITE "${OUTPUT}.tmp"
"// Generated from assets/passages at build time.
#include \"Passages.h\"

namespace lamha {

const std::array<std::u16string_view, kPassageCount> kPassages = {
${body}};

static_assert(kPassageCount == ${count});

}  // namespace lamha
")
file(COPY_FILE "${OUTPUT}.tmp" "${OUTPUT}" ONLY_IF_DIFFERENT)
file(REMOVE "${OUTPUT}.tmp")
