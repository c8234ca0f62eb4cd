# Writes a C++ source that holds the reading passages and the questions on them as UTF-16
# literals, so that the program carries them inside and reads no file when it runs.
# Called as: cmake -DOUTPUT=<file.cpp> -DPASSAGES=<a.txt;b.txt;...> -DQUESTIONS=<questions.txt>
#            -P EmbedPassages.cmake
set(delimiter "lamha_passage")

function(raw_literal file out)
  file(READ "${file}" text)
  string(FIND "${text}" ")${delimiter}\"" clash)
  if(NOT clash EQUAL -1)
    message(FATAL_ERROR "${file} holds the literal's delimiter")
  endif()
  set(${out} "uR\"${delimiter}(${text})${delimiter}\"" PARENT_SCOPE)
endfunction()

set(body "")
foreach(passage IN LISTS PASSAGES)
  raw_literal("${passage}" literal)
  string(APPEND body "    ${literal},\n")
endforeach()
list(LENGTH PASSAGES count)
raw_literal("${QUESTIONS}" questions)
file(WRITE "${OUTPUT}.tmp"
"// Generated from assets/passages at build time.
#include \"Passages.h\"
#include \"QuestionText.h\"

namespace lamha {

const std::array<std::u16string_view, kPassageCount> kPassages = {
${body}};

static_assert(kPassageCount == ${count});

const std::u16string_view kQuestionText = ${questions};

}  // namespace lamha
")
file(COPY_FILE "${OUTPUT}.tmp" "${OUTPUT}" ONLY_IF_DIFFERENT)
file(REMOVE "${OUTPUT}.tmp")
