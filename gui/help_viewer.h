// The help in a window of the program's own: it needs no web browser configured on the system.
#pragma once

#include <QDialog>
#include <string>

class QTextBrowser;

namespace klr {

class cuiHelpViewer : public QDialog {
    Q_OBJECT
public:
    // False (and nothing shown) when the help file cannot be read.
    bool Load(const std::string& path);
    QTextBrowser* Browser() const { return browser_; }

    explicit cuiHelpViewer(QWidget* parent);

private:
    QTextBrowser* browser_;
};

}  // namespace klr
