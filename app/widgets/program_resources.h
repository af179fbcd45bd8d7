#pragma once
// The pictures the program draws itself (cursors and icons), compiled into it from one Qt
// resource file. They live in a static library, so they are registered explicitly before use.
void InitProgramResources();
