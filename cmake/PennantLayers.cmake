# Each layer sees only the folders it may include, so that a wrong include
# is refused by the compiler rather than noticed in review. A layer's include
# root is a folder in the build tree holding links to its allowed source
# folders: "rules/RuleText.h" resolves there, "res/Strings.h" does not.

# Publishes an include root for target that exposes only the given source
# folders, under their own names.
function(pennant_layer_include_root target)
  set(root "${PROJECT_BINARY_DIR}/include-roots/${target}")
  file(REMOVE_RECURSE "${root}")
  file(MAKE_DIRECTORY "${root}")
  foreach(folder IN LISTS ARGN)
    file(CREATE_LINK "${PROJECT_SOURCE_DIR}/${folder}" "${root}/${folder}" SYMBOLIC)
  endforeach()
  target_include_directories(${target} PUBLIC "${root}")
endfunction()

# A layer: a static library of the sources in its folders, under an include
# root that shows those folders, linked with the layers it may use (PUBLIC,
# so that the layers above see those too, and nothing of the layers above
# reaches down). Platform code is picked as pennant_platform_sources picks it.
function(pennant_add_layer target)
  cmake_parse_arguments(PARSE_ARGV 1 layer "" "" "FOLDERS;LINKS")
  set(sources)
  foreach(folder IN LISTS layer_FOLDERS)
    file(GLOB found CONFIGURE_DEPENDS
      "${PROJECT_SOURCE_DIR}/${folder}/*.cpp" "${PROJECT_SOURCE_DIR}/${folder}/*.h")
    list(APPEND sources ${found})
  endforeach()
  pennant_platform_sources(sources)
  add_library(${target} STATIC ${sources})
  pennant_layer_include_root(${target} ${layer_FOLDERS})
  target_link_libraries(${target} PUBLIC ${layer_LINKS})
endfunction()

# Qt6::Core publishes Qt's whole include folder, where <QtWidgets/...> and
# <QtGui/...> resolve as well as <QtCore/...>. pennant_qt_core links Qt Core
# with its compile settings but an include root that holds QtCore alone.
function(pennant_add_qt_core_only)
  get_target_property(dirs Qt6::Core INTERFACE_INCLUDE_DIRECTORIES)
  list(FILTER dirs INCLUDE REGEX "/QtCore$")
  list(LENGTH dirs count)
  if(NOT count EQUAL 1 OR NOT IS_DIRECTORY "${dirs}")
    message(FATAL_ERROR "Cannot find the QtCore header folder in Qt6::Core's include folders")
  endif()
  set(root "${PROJECT_BINARY_DIR}/include-roots/qt-core")
  file(REMOVE_RECURSE "${root}")
  file(MAKE_DIRECTORY "${root}")
  file(CREATE_LINK "${dirs}" "${root}/QtCore" SYMBOLIC)

  add_library(pennant_qt_core INTERFACE)
  target_include_directories(pennant_qt_core SYSTEM INTERFACE "${root}" "${dirs}")
  target_link_libraries(pennant_qt_core INTERFACE $<LINK_ONLY:Qt6::Core>)
  target_compile_definitions(pennant_qt_core INTERFACE
    $<TARGET_PROPERTY:Qt6::Core,INTERFACE_COMPILE_DEFINITIONS>)
  target_compile_options(pennant_qt_core INTERFACE
    $<TARGET_PROPERTY:Qt6::Core,INTERFACE_COMPILE_OPTIONS>)
endfunction()

# Keeps the platform's own sources in list_var: <name>_win.cpp on Windows,
# <name>_unix.cpp elsewhere. Code that needs <windows.h> stays apart from
# the portable sources, so its macros never meet our names.
function(pennant_platform_sources list_var)
  if(WIN32)
    list(FILTER ${list_var} EXCLUDE REGEX "_unix\\.cpp$")
  else()
    list(FILTER ${list_var} EXCLUDE REGEX "_win\\.cpp$")
  endif()
  set(${list_var} "${${list_var}}" PARENT_SCOPE)
endfunction()
