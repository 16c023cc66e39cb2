# Compile options every Ruckus target shares.
add_library(ruckus_options INTERFACE)
target_compile_options(ruckus_options INTERFACE -Wall -Wextra -Wpedantic -Wnon-virtual-dtor
    # Designated initializers leave the other members at their defaults on purpose.
    -Wno-missing-field-initializers)
if(RUCKUS_WERROR)
    target_compile_options(ruckus_options INTERFACE -Werror)
endif()
if(RUCKUS_SANITIZE)
    target_compile_options(ruckus_options INTERFACE -fsanitize=address,undefined -fno-omit-frame-pointer
        -fno-sanitize-recover=undefined)
    target_link_options(ruckus_options INTERFACE -fsanitize=address,undefined)
endif()
