// The reference for the start-up figure: a program that does nothing.
int main() {}
