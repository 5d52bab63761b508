#pragma once

// Marks a function of the engine that runs in every frame. The compiler gathers such functions in one part
// of the binary (.text.hot), so that a frame after the loop's sleep, when none of its code is cached any
// more, reads that code from a few neighbouring pages instead of from pages all over the binary.
#define ENGINE_EVERY_FRAME __attribute__((section(".text.hot.engine_frame")))
