/* Built with pkg-config alone: prints the library's version. */
#include <stdio.h>
#include <string.h>
#include <tandemere.h>

int main(void) {
  printf("tandemere %s\n", tandemere_version());
  return strcmp(tandemere_version(), TANDEMERE_VERSION_STRING) == 0 ? 0 : 1;
}
