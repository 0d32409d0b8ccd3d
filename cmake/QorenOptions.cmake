# Compiler settings shared by every target of this tree: call qoren_target_options(target).
function(qoren_target_options target)
    target_compile_options(${target} PRIVATE -Wall -Wextra)
    if(QOREN_WERROR)
        target_compile_options(${target} PRIVATE -Werror)
    endif()
endfunction()

if(QOREN_SANITIZE)
    # Applied to everything built here, so libraries and tests agree on instrumentation.
    add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer
                        -fno-sanitize-recover=undefined)
    add_link_options(-fsanitize=address,undefined)
endif()

if(NOT WIN32)
    # Each function and object in its own section, and the linker drops those nothing uses: the
    # programs link the whole of the stand-in layers, and the code they never call would
    # otherwise be loaded with the code they do (about 90 KB less resident at start-up).
    add_compile_options(-ffunction-sections -fdata-sections)
    add_link_options(-Wl,--gc-sections)
    # A release build is optimised for size: what a program costs at start-up is mostly the
    # code it maps, and nothing here is bound by the speed of its own code (the results are the
    # same: no fast-math, and no contraction of floating-point operations in ISO mode).
    add_compile_options($<$<CONFIG:Release>:-Os>)
endif()
