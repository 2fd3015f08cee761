# The browser build's libraries and link step. Configured by scripts/web through emcmake; the
# libraries come from QF_WEB_PREFIX, where scripts/web-deps installs them built from Debian's
# source packages. The header-only libraries (nlohmann-json, date) are the system's own.
set(QF_WEB_PREFIX "${CMAKE_SOURCE_DIR}/build/web-deps/prefix" CACHE PATH
    "Where scripts/web-deps installed the browser build's libraries")
set(QF_BUILD_TESTS OFF CACHE BOOL "" FORCE)
set(QF_BUILD_BENCH OFF CACHE BOOL "" FORCE)

# Exceptions are caught (a corrupt record, a bad asset, a failed service). They are emscripten's
# JavaScript-based ones: WebAssembly exceptions would be cheaper, but their cleanups also catch
# the exception that leaves emscripten_set_main_loop, and would destroy the engine the loop runs
# (engine/platform/web/EngineRun.cpp). No threads: the page needs no cross-origin isolation, and
# the platform layer does its waiting on the browser's event loop instead.
add_compile_options(-fexceptions)
# What emscripten's C++ library (libc++ 13) lacks of C++20 and the code uses: <coroutine>,
# std::bit_cast, floating-point std::from_chars and std::pmr's pool; ahead of the library's own.
add_compile_options(-isystem ${CMAKE_SOURCE_DIR}/engine/platform/web/compat)
add_link_options(-fexceptions)
# The routines' symmetric transfer between coroutines compiles to tail calls.
add_compile_options(-mtail-call -Wno-deprecated-experimental-coroutine -Wno-dollar-in-identifier-extension)
add_link_options(-mtail-call)

add_library(qf_web_headers INTERFACE)
target_include_directories(qf_web_headers SYSTEM INTERFACE ${QF_WEB_PREFIX}/include)

function(qf_web_library name file)
  add_library(${name} STATIC IMPORTED GLOBAL)
  set_target_properties(${name} PROPERTIES IMPORTED_LOCATION ${QF_WEB_PREFIX}/lib/${file}
    INTERFACE_INCLUDE_DIRECTORIES "${QF_WEB_PREFIX}/include;${QF_WEB_PREFIX}/include/SDL2")
  if(NOT EXISTS ${QF_WEB_PREFIX}/lib/${file})
    message(FATAL_ERROR "${QF_WEB_PREFIX}/lib/${file} is missing: run scripts/web-deps first")
  endif()
endfunction()
qf_web_library(qf_web_sdl2 libSDL2.a)
qf_web_library(qf_web_sdl2_ttf libSDL2_ttf.a)
qf_web_library(qf_web_freetype libfreetype.a)
qf_web_library(qf_web_sdl2_image libSDL2_image.a)
qf_web_library(qf_web_sdl2_mixer libSDL2_mixer.a)
qf_web_library(qf_web_box2d libbox2d.a)
qf_web_library(qf_web_pugixml libpugixml.a)
set(QF_ENGINE_LIBRARIES qf_web_sdl2_ttf qf_web_freetype qf_web_sdl2_image qf_web_sdl2_mixer
    qf_web_sdl2 qf_web_box2d qf_web_pugixml)

# The page's shell (web/) and the game's files: quillfen.js, quillfen.wasm and quillfen.data
# (the assets and fonts, mounted at /assets) land beside index.html in the build folder.
function(qf_web_executable target)
  set(fonts "")
  foreach(font DejaVuSans DejaVuSans-Bold)
    find_file(QF_WEB_FONT_${font} ${font}.ttf PATHS /usr/share/fonts/truetype/dejavu
      /usr/share/fonts/dejavu NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH)
    if(NOT QF_WEB_FONT_${font})
      message(FATAL_ERROR "${font}.ttf not found (install fonts-dejavu-core)")
    endif()
    list(APPEND fonts "SHELL:--preload-file ${QF_WEB_FONT_${font}}@/assets/fonts/${font}.ttf")
  endforeach()
  set_target_properties(${target} PROPERTIES SUFFIX ".js")
  # What SDL's audio reaches of emscripten's JavaScript library (a file: the names start with $).
  file(WRITE ${CMAKE_BINARY_DIR}/web-library-functions.json
    "[\"\$autoResumeAudioContext\", \"\$dynCall\"]\n")
  target_link_options(${target} PRIVATE
    "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/assets@/assets" ${fonts}
    "-sALLOW_MEMORY_GROWTH=1" "-sINITIAL_MEMORY=134217728"
    "-sMAX_WEBGL_VERSION=2" "-sENVIRONMENT=web" "-sEXIT_RUNTIME=0" "-sINVOKE_RUN=0"
    "-lidbfs.js" "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_BINARY_DIR}/web-library-functions.json"
    "-sEXPORTED_RUNTIME_METHODS=['FS','IDBFS','callMain','ENV','stackRestore','stackSave','HEAPF32','lengthBytesUTF8','stringToUTF8']"
    "-sEXPORTED_FUNCTIONS=['_main','_qf_web_visibility','_qf_web_tilt','_qf_web_safe_area','_qf_web_network_changed','_qf_web_http_done','_qf_web_object_position','_malloc','_free','_htons','_ntohs']")
  file(GLOB shell CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/web/*)
  foreach(f ${shell})
    get_filename_component(name ${f} NAME)
    configure_file(${f} ${CMAKE_BINARY_DIR}/${name} COPYONLY)
  endforeach()
endfunction()

# The same app for node (quillfen_node.js): the tool commands on the machine's own files
# (NODERAWFS), for the benchmark that sets the browser build's `quillfen sim` beside the native one.
function(qf_node_executable target)
  add_executable(${target} ${CMAKE_SOURCE_DIR}/app/main.cpp)
  target_link_libraries(${target} PRIVATE quillfen_app)
  set_target_properties(${target} PROPERTIES SUFFIX ".js" EXCLUDE_FROM_ALL ON)
  target_link_options(${target} PRIVATE "-sENVIRONMENT=node" "-sNODERAWFS=1" "-sEXIT_RUNTIME=1"
    "SHELL:--pre-js ${CMAKE_SOURCE_DIR}/engine/platform/web/node-pre.js"
    "-sALLOW_MEMORY_GROWTH=1" "-sINITIAL_MEMORY=134217728"
    "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_BINARY_DIR}/web-library-functions.json"
    "-sEXPORTED_FUNCTIONS=['_main','_htons','_ntohs','_qf_web_http_done','_malloc','_free']")
endfunction()
