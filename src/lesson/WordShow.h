#pragma once
// The plain word card of a lesson page: a lesson line's French text with its phonetic
// transcription and, under them, its Chinese text, on a rounded card. A tap does nothing.
#include "lesson/WordCard.h"

class WordShow : public WordCard {
public:
    explicit WordShow(QWidget* parent = nullptr);
    PageLabel* frenchLabel() const { return m_french; }

protected:
    void showFrench(const LessonLine& line) override;
    void sizeFrench(double H) override;

private:
    PageLabel* m_french;
};
