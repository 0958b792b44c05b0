#pragma once

// The benchmark's window caption, also the caption of its error box (UTF-8).
inline constexpr const char kProgramTitle[] = "Dovrin　ベンチマークテストプログラム";
