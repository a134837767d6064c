#include <windows.h>

#include "app/program_win.h"
#include "app/single_instance_win.h"

// Program entry: one instance at a time. A second start hands over to the running one (its
// window comes forward) and ends without creating any window of its own.
int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
  tovanel::UniqueHandle instance = tovanel::app::ClaimFirstInstance();
  if (!instance) {
    tovanel::app::HandOverToRunningInstance();
    return 0;
  }
  return tovanel::app::RunFirstInstance();
}
