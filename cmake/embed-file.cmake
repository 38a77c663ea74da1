# qorvix_embed_files(OUTPUT NAME FILE [NAME FILE ...]) writes OUTPUT, a C++
# source that defines each NAME as a std::span<const unsigned char> over the
# bytes of FILE (declared in app/embedded_icons_linux.h). Made at configure time;
# a change of FILE configures again.
function(qorvix_embed_files output)
  set(text "// Made by cmake/embed-file.cmake: do not edit.\n#include \"app/embedded_icons_linux.h\"\n\nnamespace {\n")
  set(spans "")
  set(args ${ARGN})
  while(args)
    list(POP_FRONT args name file)
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${file})
    file(READ ${file} hex HEX)
    string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
    string(REGEX REPLACE "((0x..,){24})" "\\1\n" bytes "${bytes}")
    string(APPEND text "const unsigned char ${name}Bytes[] = {\n${bytes}\n};\n")
    string(APPEND spans "const std::span<const unsigned char> ${name}{${name}Bytes};\n")
  endwhile()
  string(APPEND text "}  // namespace\n\nnamespace icons {\n${spans}}  // namespace icons\n")
  file(CONFIGURE OUTPUT ${output} CONTENT "${text}" @ONLY)
endfunction()
