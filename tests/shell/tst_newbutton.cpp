// The caption button: the face sinks while pressed and comes back on release, roll-out and
// loss of focus; a tap dispatches "clickNewButton" once, with one event object reused.
#include "shell/CloseBtn.h"
#include "shell/NewButton.h"
#include "support_ui/DataTextChecks.h"

#include <QLabel>
#include <QtTest>

class TestNewButton : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void pressAndTap();
    void twoTapsTwoEvents();
    void slideOffCancels();
    void focusLostRaisesFace();
    void captionAndWidth();
    void captionShowsAsText();
    void closeCrossLetsTapsThrough();

private:
    QWidget* m_host = nullptr;
    NewButton* m_button = nullptr;
    QList<const Event*> m_events;
};

void TestNewButton::init() {
    m_host = new QWidget;
    m_host->resize(300, 200);
    m_button = new NewButton(m_host);
    m_button->setGeometry(50, 50, 160, 48);
    m_events.clear();
    m_button->addEventListener(NewButton::CLICK_NEW_BUTTON, [this](Event& e) {
        QCOMPARE(m_button->topBtn()->y(), 0); // the face is back before the event
        QVERIFY(!e.bubbles());
        m_events.append(&e);
    });
    m_host->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_host));
}

void TestNewButton::cleanup() {
    delete m_host;
}

void TestNewButton::pressAndTap() {
    QWidget* tap = m_button->tapArea();
    QCOMPARE(m_button->topBtn()->y(), 0);
    QTest::mousePress(tap, Qt::LeftButton, {}, QPoint(80, 24));
    QCOMPARE(m_button->topBtn()->y(), NewButton::kPressDepth);
    QVERIFY(m_events.isEmpty());
    QTest::mouseRelease(tap, Qt::LeftButton, {}, QPoint(80, 24));
    QCOMPARE(m_button->topBtn()->y(), 0);
    QCOMPARE(m_events.size(), 1);
}

void TestNewButton::twoTapsTwoEvents() {
    QTest::mouseClick(m_button->tapArea(), Qt::LeftButton, {}, QPoint(20, 20));
    QTest::mouseClick(m_button->tapArea(), Qt::LeftButton, {}, QPoint(140, 30));
    QCOMPARE(m_events.size(), 2);
    QCOMPARE(m_events.at(0), m_events.at(1)); // one event object, sent again
}

void TestNewButton::slideOffCancels() {
    QWidget* tap = m_button->tapArea();
    QTest::mousePress(tap, Qt::LeftButton, {}, QPoint(80, 24));
    QCOMPARE(m_button->topBtn()->y(), NewButton::kPressDepth);
    QTest::mouseMove(tap, QPoint(80, 120)); // off the button, finger still down
    QCOMPARE(m_button->topBtn()->y(), 0);
    QTest::mouseRelease(tap, Qt::LeftButton, {}, QPoint(80, 120));
    QCOMPARE(m_button->topBtn()->y(), 0);
    QVERIFY(m_events.isEmpty());
}

void TestNewButton::focusLostRaisesFace() {
    auto* other = new QWidget(m_host);
    other->setFocusPolicy(Qt::StrongFocus);
    other->setGeometry(0, 150, 50, 30);
    other->show();
    QTest::mousePress(m_button->tapArea(), Qt::LeftButton, {}, QPoint(80, 24));
    QVERIFY(m_button->tapArea()->hasFocus());
    QCOMPARE(m_button->topBtn()->y(), NewButton::kPressDepth);
    other->setFocus(Qt::OtherFocusReason);
    QCOMPARE(m_button->topBtn()->y(), 0);
}

void TestNewButton::captionAndWidth() {
    QCOMPARE(m_button->buttonText(), QString());
    QCOMPARE(m_button->buttonLabel()->text(), QString()); // no caption: an empty face
    m_button->setButtonText(QStringLiteral("练习"));
    QCOMPARE(m_button->buttonLabel()->text(), QStringLiteral("练习"));
    m_button->setButtonWidth(200);
    QCOMPARE(m_button->width(), 200);
    QCOMPARE(m_button->tapArea()->geometry(), m_button->rect()); // the tap area is on top of it all
    QVERIFY(m_button->children().last() == m_button->tapArea());
}

// Captions may come from the UI text table: markup in one is shown as it stands.
void TestNewButton::captionShowsAsText() {
    QTemporaryDir dir;
    const QString markup = DataTextChecks::pictureMarkup(dir);
    m_button->setButtonText(markup);
    QCOMPARE(m_button->buttonLabel()->text(), markup);
    QCOMPARE(DataTextChecks::labelsInterpreting(m_button, markup), QStringList());
}

void TestNewButton::closeCrossLetsTapsThrough() {
    // The cross has no behaviour: a tap on it reaches whatever lies under it.
    struct Area : QWidget {
        int taps = 0;
        using QWidget::QWidget;
        void mouseReleaseEvent(QMouseEvent*) override { ++taps; }
    };
    auto* area = new Area(m_host);
    area->setGeometry(200, 120, 60, 60);
    auto* cross = new CloseBtn(area);
    cross->setGeometry(15, 15, 30, 30);
    area->show();
    QTest::mouseClick(cross, Qt::LeftButton, {}, QPoint(15, 15));
    QCOMPARE(area->taps, 1);
}

QTEST_MAIN(TestNewButton)
#include "tst_newbutton.moc"
