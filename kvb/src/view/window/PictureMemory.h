#pragma once

// The map view makes and frees pictures of several megabytes at every redraw that paints in
// place. The C library gives freed memory at the top of its heap back to the system at once,
// and maps blocks this large afresh at each request, so that every such redraw had the
// system supply and clear its pictures' pages anew: about as long as painting them. Called
// once at the program's start: freed memory stays with the program up to a bound, for the
// next pictures, and blocks up to the largest window's pictures come from the heap.
void KeepPictureMemoryForReuse();
