// cuiImageList: the images the tree and sheets (six) and the toolbars (thirteen) address by
// position: the data folder's pictures, sharp on high-density screens.
#pragma once

#include <QPixmap>
#include <string>
#include <vector>

namespace klr {

class cuiImageList {
public:
    const QPixmap& Image(int index) const;  // an empty pixmap outside the list
    int Count() const { return static_cast<int>(images_.size()); }
    int Width() const { return width_; }  // in device-independent pixels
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

// The data folder's picture NAME.png, or NAME@2x.png marked as such when the screen has more
// than one device pixel per pixel; a null pixmap when there is none.
QPixmap InstalledImage(const std::string& name, qreal devicePixelRatio);

}  // namespace klr
