# Writes a C++ source that holds the sets of reading passages and the questions on them as
# UTF-16 literals, so that the program carries them inside and reads no file when it runs.
# Called as: cmake -DOUTPUT=<file.cpp> -DSETS=<folder;folder;...> -P EmbedPassages.cmake
# Each folder holds one set: passage1.txt to passage6.txt and questions.txt. The first folder
# is the built-in set, the one a run reads unless another is chosen.
set(delimiter "lamha_passage")
set(passages_per_set 6)

function(raw_literal file out)
  file(READ "${file}" text)
  string(FIND "${text}" ")${delimiter}\"" clash)
  if(NOT clash EQUAL -1)
    message(FATAL_ERROR "${file} holds the literal's delimiter")
  endif()
  set(${out} "uR\"${delimiter}(${text})${delimiter}\"" PARENT_SCOPE)
endfunction()

set(body "")
foreach(folder IN LISTS SETS)
  string(APPEND body "    PassageSetText{\n        .passages = {\n")
  foreach(number RANGE 1 ${passages_per_set})
    raw_literal("${folder}/passage${number}.txt" literal)
    string(APPEND body "            ${literal},\n")
  endforeach()
  raw_literal("${folder}/questions.txt" questions)
  string(APPEND body "        },\n        .questions = ${questions},\n    },\n")
endforeach()
list(LENGTH SETS count)
file(WRITE "${OUTPUT}.tmp"
"// Generated from assets/passages at build time.
#include \"Passages.h\"
#include \"QuestionText.h\"

namespace lamha {

static_assert(kPassageCount == ${passages_per_set});
static_assert(kPassageSetCount == ${count});

const std::array<PassageSetText, kPassageSetCount> kPassageSets = {
${body}};

const std::array<std::u16string_view, kPassageCount>& kPassages = kPassageSets.front().passages;
const std::u16string_view& kQuestionText = kPassageSets.front().questions;

}  // namespace lamha
")
file(COPY_FILE "${OUTPUT}.tmp" "${OUTPUT}" ONLY_IF_DIFFERENT)
file(REMOVE "${OUTPUT}.tmp")
