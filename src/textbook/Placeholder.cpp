// Textbook course.
