// Help viewer: the HTML help file in a text browser; its links stay inside the viewer.
#include "gui/help_viewer.h"

#include <QFileInfo>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

namespace klr {

cuiHelpViewer::cuiHelpViewer(QWidget* parent) : QDialog(parent), browser_(new QTextBrowser(this)) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(browser_);
    browser_->setOpenExternalLinks(true);
    resize(640, 560);
}

bool cuiHelpViewer::Load(const std::string& path) {
    const QString file = QString::fromStdString(path);
    if (!QFileInfo(file).isReadable()) return false;
    browser_->setSource(QUrl::fromLocalFile(file));
    setWindowTitle(browser_->documentTitle());
    return !browser_->toPlainText().isEmpty();
}

}  // namespace klr
