# The JSON library's header as the system has it, less its two string literal operators (`_json`,
# `_json_pointer`). They are inline functions whose bodies parse text with the library's plain
# `nlohmann::json`, which this code never uses (it uses `ordered_json`): g++ compiles a function's
# called templates even when the function itself is never used, so every file that includes the
# header (nearly all, through runtime/kernel/Value.h) compiled that whole parser, about 1.2 s of CPU
# a file in the debug build. The configure step writes the header without them into the build
# folder, which every target searches before the system's copy; the other library headers come from
# the system as before. The code uses no JSON literals (using one fails to compile, naming the
# literal). A header whose block is not as expected (another library version) is used as it is.
get_target_property(_json_dirs nlohmann_json::nlohmann_json INTERFACE_INCLUDE_DIRECTORIES)
find_file(_json_hpp nlohmann/json.hpp HINTS ${_json_dirs} NO_CACHE)
if(_json_hpp)
  file(READ ${_json_hpp} _json_text)
  set(_literals_begin "inline namespace literals\n{\n")
  set(_literals_end "}  // namespace literals\n")
  set(_using_begin "#if JSON_USE_GLOBAL_UDLS\n")
  string(FIND "${_json_text}" "${_literals_begin}" _begin)
  string(FIND "${_json_text}" "${_literals_end}" _end)
  string(FIND "${_json_text}" "${_using_begin}" _using)
  if(_begin GREATER 0 AND _end GREATER _begin AND _using GREATER _end)
    string(LENGTH "${_literals_end}" _end_length)
    math(EXPR _after_end "${_end} + ${_end_length}")
    string(SUBSTRING "${_json_text}" 0 ${_begin} _head)
    math(EXPR _middle_length "${_using} - ${_after_end}")
    string(SUBSTRING "${_json_text}" ${_after_end} ${_middle_length} _middle)
    string(SUBSTRING "${_json_text}" ${_using} -1 _tail)
    string(FIND "${_tail}" "#endif\n" _using_end)
    math(EXPR _using_end "${_using_end} + 7")
    string(SUBSTRING "${_tail}" ${_using_end} -1 _tail)
    set(_json_dir ${CMAKE_BINARY_DIR}/json-without-literals)
    # Written through a copy so that a new configure run leaves the header's time alone (touching
    # it would rebuild everything).
    file(WRITE ${_json_dir}/json.hpp.new
         "// Generated from ${_json_hpp} without its string literal operators (cmake/JsonWithoutLiterals.cmake).\n"
         "${_head}${_middle}${_tail}")
    configure_file(${_json_dir}/json.hpp.new ${_json_dir}/nlohmann/json.hpp COPYONLY)
    include_directories(BEFORE SYSTEM ${_json_dir})
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${_json_hpp})
  else()
    message(STATUS "JSON header ${_json_hpp}: literal block not found, used as it is")
  endif()
endif()
