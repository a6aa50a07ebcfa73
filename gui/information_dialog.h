// cuiInformation: a read-only sheet in a dialog with one OK button, centred over its parent
// and kept inside the work area (the clone information).
#pragma once

#include <QDialog>
#include <string>

class QPushButton;

namespace klr {

class CellHandler;
class cmcGTex;
class cuiImageList;
class cuiSheetView;

class cuiInformation : public QDialog {
    Q_OBJECT
public:
    cuiInformation(QWidget* parent, const std::string& caption, cmcGTex& texts, const std::string& sheetName,
                   const cuiImageList* images, CellHandler* handler);
    cuiSheetView& View() { return *view_; }
    QPushButton* OkButton() const { return ok_; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    cuiSheetView* view_;
    QPushButton* ok_;
};

}  // namespace klr
