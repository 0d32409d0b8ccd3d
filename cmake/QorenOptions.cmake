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
