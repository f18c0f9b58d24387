// Exam package.
