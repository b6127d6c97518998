#include <cstdio>

int main() {
    std::fputs("murvo-cli: not ready\n", stderr);
    return 2;
}
