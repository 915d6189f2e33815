#pragma once

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QRadioButton>
#include <QScrollArea>
#include <array>
#include <filesystem>
#include <map>

#include "app/logic/session.h"
#include "app/widgets/label_button.h"

namespace sortie::app {

// Image2: shows one picture stretched to its size and hands pointer moves and
// button releases, in form units relative to its corner, to the page.
class PicturePanel : public QWidget {
    Q_OBJECT

public:
    explicit PicturePanel(QWidget* parent);
    void setPicture(const QPixmap& picture);
    const QPixmap& picture() const { return picture_; }

signals:
    void moved(float x, float y);
    void released(Qt::MouseButton button);

protected:
    void paintEvent(QPaintEvent*) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QPixmap picture_;
};

// Decoded pictures by path, each kept with the file's modification time, so
// that moving the pointer never decodes a file twice and a changed file is
// read again.
class PictureCache {
public:
    // The picture at path scaled to size; an empty pixmap when the file is
    // missing or is no picture.
    const QPixmap& get(const std::filesystem::path& path, QSize size);

private:
    struct Entry {
        std::filesystem::file_time_type modified;
        QPixmap picture;
    };
    std::map<std::filesystem::path, Entry> entries_;
    QPixmap none_;
};

// Frame2, the aircraft page: the picture with its cells, and the column of
// controls beside it. It shows the session's aircraft page model.
class AircraftPageWidget : public QWidget {
    Q_OBJECT

public:
    AircraftPageWidget(Session& session, QWidget* parent);

    // Redraws what the changes name.
    void updateUi(const PageChanges& changes);

    // The controls, under their names.
    PicturePanel* Image2;
    std::array<LabelButton*, 32> Label18{};
    std::array<LabelButton*, 11> Label21{};
    QLabel* Label19;
    QLabel* Label20;
    QLabel* Label9;
    QGroupBox* Frame5;
    std::array<QRadioButton*, 3> PNat{};
    QCheckBox* Check1;
    LabelButton* Label23;
    QLineEdit* Text2;
    QLabel* Label22;
    QScrollArea* Label22Box;
    QLineEdit* Text3;
    LabelButton* Label27;
    QLabel* status;
    LabelButton* Label12;
    LabelButton* Label16;
    LabelButton* Label17;

signals:
    void mapPageWanted();
    void flyWanted();
    void exitWanted();

private:
    void initializeUi();
    void showPicture();
    void showLabel22();
    // Stacks the free column below "Currently selecting", each control as tall
    // as its text needs; the report takes what is left above "EXIT".
    void layOutColumn();
    // The status line: text shortened to its room, the whole text as tooltip.
    void showStatus(const std::string& text, const std::string& path, bool failed);

    Session& session_;
    AircraftPage& page_;
    PictureCache pictures_;
    bool statusFailed_ = false;
};

}  // namespace sortie::app
