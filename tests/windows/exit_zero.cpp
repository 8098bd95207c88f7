// Does nothing and exits with 0: the program the harness checks run as they are.
int main() { return 0; }
