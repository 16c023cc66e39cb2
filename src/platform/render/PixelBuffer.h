#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <vector>

namespace ruckus {

/// One 8-bit RGBA pixel.
struct Pixel {
    uint8_t r = 0;
    uint8_t g = 0;
    uint8_t b = 0;
    uint8_t a = 0;

    friend bool operator==(Pixel, Pixel) = default;
};

/// A captured frame: rows from the bottom of the screen up, like screen coordinates.
struct PixelBuffer {
    int width = 0;
    int height = 0;
    std::vector<Pixel> pixels;

    /// The pixel x from the left and y from the bottom; asserts inside the frame.
    Pixel At(int x, int y) const;
    /// Writes a PNG (top row first, as image viewers expect); false with a log line on failure.
    bool SavePng(const std::filesystem::path& file) const;
    /// Reads an image file (PNG and the other formats of the image loader); none with a log
    /// line when it cannot be read.
    static std::optional<PixelBuffer> Load(const std::filesystem::path& file);
};

} // namespace ruckus
