// cuiImageList: the images the tree and sheets (six) and the toolbars (thirteen) address by
// position. Drawn at run time until the installation ships its own pictures.
#pragma once

#include <QPixmap>
#include <vector>

namespace klr {

class cuiImageList {
public:
    const QPixmap& Image(int index) const;  // an empty pixmap outside the list
    int Count() const { return static_cast<int>(images_.size()); }
    int Width() const { return width_; }
    void Add(QPixmap image);

    // Index 5 of the tree list: the warning overlay of nodes and the marker of sheet cells.
    static constexpr int kWarning = 5;

    // Shared lists, drawn on first use (needs a QGuiApplication).
    static const cuiImageList& Tree();
    static const cuiImageList& ToolBar();

private:
    std::vector<QPixmap> images_;
    int width_ = 0;
};

}  // namespace klr
