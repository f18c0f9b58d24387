#pragma once
// The two page holders of a word quiz runner (`group1`, `group2`) and their slide: the holder
// at the centre leaves to the left while the waiting one comes in from the right, both moves
// played together; at the end the holder names swap and the runner's end-of-slide steps run.
// A page put into a holder fills it; emptying a holder cleans its page (IClean) first.
#include <QRect>
#include <QWidget>
#include <functional>
#include <memory>

class MoveEffect;

namespace NewPlayer {

class IQuizPage;

class QuizHolders {
public:
    /// `slideEnded` runs after the names have swapped.
    QuizHolders(QWidget* host, std::function<void()> slideEnded);
    ~QuizHolders();

    QWidget* group1() const { return m_groups[0]; }
    QWidget* group2() const { return m_groups[1]; }
    QWidget* holder(int i) const { return m_groups[i & 1]; }
    /// The holder at the centre (0: group1, at the start) and the waiting one.
    int centerGroup() const { return m_center; }
    int otherGroup() const { return 1 - m_center; }

    /// The area the holders fill: the centre one in place, the waiting one to its right.
    void setArea(const QRect& area);
    QSize pageSize() const { return m_area.size(); }
    /// The page in a holder, or null.
    QWidget* pageWidget(int holder) const;
    IQuizPage* page(int holder) const;
    /// Empties the holder and puts the page into it.
    void putPage(int holder, QWidget* page);
    /// Cleans the holder's page and empties it.
    void clearHolder(int holder);

    void slide();
    bool isSliding() const { return m_sliding; }
    /// A running slide ends at once (the pages at their ends, the end-of-slide steps run).
    void stopSlide();
    /// Both holders in place, group1 at the centre.
    void reset();
    MoveEffect* move1() const { return m_move1.get(); }
    MoveEffect* move2() const { return m_move2.get(); }

private:
    void slideDone();
    void place();

    QWidget* m_groups[2];
    int m_center = 0;
    QRect m_area;
    std::function<void()> m_slideEnded;
    std::unique_ptr<MoveEffect> m_move1, m_move2;
    bool m_sliding = false;
};

} // namespace NewPlayer
