# Layer checks: each layer below the binary, and the game, is linked whole into a program of
# its own together with only the layers it may use. A call that reaches up or sideways (into
# SDL, the desktop platform, the host, the tooling or the game) leaves an undefined symbol and
# fails the build.
# Include paths already keep the headers of other layers out of reach; this catches the rest
# (a library header included by its system path, a declaration written by hand).
set(DRESSUP_LAYER_MAIN ${CMAKE_CURRENT_LIST_DIR}/layer_check_main.cpp)

function(dressup_layer_check layer)
  add_executable(layer_check_${layer} ${DRESSUP_LAYER_MAIN})
  target_link_libraries(layer_check_${layer} PRIVATE "$<LINK_LIBRARY:WHOLE_ARCHIVE,${layer}>" ${ARGN})
endfunction()

dressup_layer_check(rt_core)
dressup_layer_check(rt_ui rt_core)
dressup_layer_check(rt_platform rt_core)
# On a phone the VM comes from the host: the Android platform links no libjvm.
if(DRESSUP_ANDROID_LAYER)
  dressup_layer_check(rt_platform_android rt_core rt_platform)
endif()
dressup_layer_check(dressup_game rt_core rt_ui rt_platform)
# The SDL backend: ui's interfaces and the SDL libraries it links itself, no platform.
dressup_layer_check(rt_backend_sdl rt_core rt_ui)
# The host runs one backend and one platform through their interfaces alone.
dressup_layer_check(rt_host rt_core rt_ui rt_platform)
# Scripted play and the soak's runner know the host, not the game or the desktop platform.
dressup_layer_check(rt_tooling rt_core rt_ui rt_platform rt_host)
