#pragma once
// Writes one query's graphic summary to a file with the renderer of the page: a PNG at twice
// screen resolution or an SVG. Each returns an empty text on success, else what failed.

#include <QString>

namespace sq {

class GraphicLayout;
class GridTable;

// The width the files are drawn at, in logical pixels.
inline constexpr int GraphicFileWidth = 1000;

[[nodiscard]] QString WriteGraphicPng(const GridTable& table, const GraphicLayout& layout,
                                      const QString& path, int width = GraphicFileWidth);
[[nodiscard]] QString WriteGraphicSvg(const GridTable& table, const GraphicLayout& layout,
                                      const QString& path, int width = GraphicFileWidth);

} // namespace sq
