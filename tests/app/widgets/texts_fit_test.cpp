#include <QAbstractButton>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOption>
#include <QTest>

#include "app/widgets/status_line.h"
#include "app/widgets/translation.h"
#include "tests/app/widgets/widget_fixture.h"

namespace sortie::fixture {
namespace {

// Every text a page shows, in each of the window's languages: measured in
// the control's own font against the room it has, as a reader sees it.
class TextsFitTest : public WidgetTest, public ::testing::WithParamInterface<const char*> {
protected:
    void SetUp() override {
        // English is the window's own language: no translation to install.
        ASSERT_EQ(app::InstallTranslation(GetParam()), std::string(GetParam()) == "de");
        WidgetTest::SetUp();
        ASSERT_TRUE(start()) << failure.toStdString();
    }
    void TearDown() override {
        WidgetTest::TearDown();
        app::InstallTranslation("en");
    }

    static std::string nameOf(const QWidget* w) {
        return (w->objectName() + " \"" + w->property("text").toString() + "\"").toStdString();
    }

    // The label's text within its contents, laid out as the label lays it out.
    static void expectLabelFits(const QLabel* label) {
        if (label->text().isEmpty() || label->textFormat() == Qt::RichText ||
            !label->pixmap().isNull())
            return;
        const QRect room = label->contentsRect();
        const QFontMetrics metrics = label->fontMetrics();
        if (label->wordWrap()) {
            const QRect needed = metrics.boundingRect(
                QRect(room.topLeft(), QSize(room.width(), 1 << 20)),
                static_cast<int>(label->alignment()) | Qt::TextWordWrap, label->text());
            EXPECT_LE(needed.width(), room.width()) << nameOf(label);
            EXPECT_LE(needed.height(), room.height()) << nameOf(label);
            return;
        }
        // Each line whole, and the glyphs of the last one above the bottom.
        const QStringList lines = label->text().split('\n');
        int widest = 0;
        for (const QString& line : lines)
            widest = std::max(widest, metrics.horizontalAdvance(line));
        EXPECT_LE(widest, room.width()) << nameOf(label);
        EXPECT_LE((lines.size() - 1) * metrics.lineSpacing() + metrics.height(), room.height())
            << nameOf(label);
    }

    // A radio button or check box: its indicator, the gap and the text.
    static void expectButtonFits(const QAbstractButton* button) {
        EXPECT_LE(button->sizeHint().width(), button->width()) << nameOf(button);
        EXPECT_LE(button->fontMetrics().height(), button->height()) << nameOf(button);
    }

    static void expectGroupTitleFits(const QGroupBox* box) {
        QStyleOptionGroupBox option;
        option.initFrom(box);
        option.text = box->title();
        option.subControls = QStyle::SC_GroupBoxLabel;
        option.lineWidth = 1;
        const QRect title = box->style()->subControlRect(QStyle::CC_GroupBox, &option,
                                                         QStyle::SC_GroupBoxLabel, box);
        EXPECT_LE(box->fontMetrics().horizontalAdvance(box->title()), title.width()) << nameOf(box);
        EXPECT_LE(title.right(), box->rect().right()) << nameOf(box);
    }

    void expectEveryTextFits(QWidget* page) {
        page->show();
        QApplication::processEvents();
        for (QWidget* w : page->findChildren<QWidget*>()) {
            if (!w->isVisibleTo(page))
                continue;
            if (auto* label = qobject_cast<QLabel*>(w))
                expectLabelFits(label);
            else if (qobject_cast<QRadioButton*>(w) || qobject_cast<QCheckBox*>(w))
                expectButtonFits(static_cast<QAbstractButton*>(w));
            else if (auto* box = qobject_cast<QGroupBox*>(w))
                expectGroupTitleFits(box);
        }
    }
};

TEST_P(TextsFitTest, everyTextOfBothPagesFitsItsPlace) {
    SCOPED_TRACE(GetParam());
    expectEveryTextFits(window->aircraftPage);
    window->aircraftPage->hide();
    expectEveryTextFits(window->mapPage);
}

INSTANTIATE_TEST_SUITE_P(Languages, TextsFitTest, ::testing::Values("en", "de"),
                         [](const auto& info) { return std::string(info.param); });

}  // namespace
}  // namespace sortie::fixture
