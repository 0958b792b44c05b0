#pragma once
// 1 / n! for n = 0 .. 23, each rounded to single precision: the
// coefficients of the engine's sine and cosine series.

inline constexpr float kInverseFactorials[24] = {
    1.0f,
    1.0f,
    1.0f / 2.0f,
    1.0f / 6.0f,
    1.0f / 24.0f,
    1.0f / 120.0f,
    1.0f / 720.0f,
    1.0f / 5040.0f,
    1.0f / 40320.0f,
    1.0f / 362880.0f,
    static_cast<float>(1.0 / 3628800.0),
    static_cast<float>(1.0 / 39916800.0),
    static_cast<float>(1.0 / 479001600.0),
    static_cast<float>(1.0 / 6227020800.0),
    static_cast<float>(1.0 / 87178291200.0),
    static_cast<float>(1.0 / 1307674368000.0),
    static_cast<float>(1.0 / 20922789888000.0),
    static_cast<float>(1.0 / 355687428096000.0),
    static_cast<float>(1.0 / 6402373705728000.0),
    static_cast<float>(1.0 / 121645100408832000.0),
    static_cast<float>(1.0 / 2432902008176640000.0),
    static_cast<float>(1.0 / 51090942171709440000.0),
    static_cast<float>(1.0 / 1124000727777607680000.0),
    static_cast<float>(1.0 / 25852016738884976640000.0),
};
