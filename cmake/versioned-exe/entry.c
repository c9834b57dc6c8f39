/* The whole program of a test executable: it only has to be a valid image that carries (or lacks)
   a version resource. */
void start(void) {}
