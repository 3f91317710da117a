# What every fuzz target is built with: libFuzzer under AddressSanitizer and
# UndefinedBehaviorSanitizer, stopping at the first finding, and bounds-checked
# standard containers, so that a store past a buffer inside an object aborts too.
function(quillon_sanitized_fuzzer target)
    target_compile_definitions(${target} PRIVATE _GLIBCXX_ASSERTIONS)
    target_compile_options(${target} PRIVATE
        -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=all -g -O1)
    target_link_options(${target} PRIVATE -fsanitize=fuzzer,address,undefined)
endfunction()
