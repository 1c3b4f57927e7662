#pragma once

// What the page (page/library.js) does for the browser backend: canvas 2D,
// Web Audio, local storage, links and full screen. Strings are UTF-8; text
// given back is allocated with malloc and freed by the caller.
extern "C" {

// The canvas covers the game's part of the window (page/boot.js places it)
// at the device's pixel ratio: its size in pixels, its place on the page in
// CSS pixels (left, top), the pixel ratio, and 1 when the window is upright.
void tb_canvas_layout(float* out6);
// A frame's drawing, as one list of numbers: each command its code and its
// values (kCanvas... in CanvasRenderer.cpp, read by page/library.js).
void tb_canvas_draw(const float* commands, int length);
void tb_canvas_end_frame();
// A frame of the game begins: the page counts from here what it may spend making sharp
// rasters (frames not begun so, as a still, make every raster sharp).
void tb_frame_begin();
// The pictures the last frame drew from a smaller raster of themselves, at most most of them
// into out: they are drawn again until their sharp raster is made.
int tb_canvas_stand_ins(int* out, int most);

// Pictures from SVG text; they decode on their own (state 0 until then), at
// once or, ahead of need, one at a time while the page has time to spare.
int tb_picture_add(const char* svg, int length, int ahead);
// 0 decoding, 1 ready, 2 cannot be drawn; a picture asked about is wanted now.
int tb_picture_state(int picture);
// A font text lines are drawn in, from a file of the virtual file system, as
// the family named; each loads on its own, and all are ready once loaded or
// found unusable.
void tb_font_load(const char* path, const char* family);
// 0 when another tab of the game holds the browser's storage (page/boot.js).
int tb_storage_owner();
// A line for the grown-ups at the top of the page for that many seconds; it takes no touch.
void tb_page_notice(const char* text, int seconds);
int tb_font_ready();
// A text line rasterised at pixels in the game's font for its letters, right
// to left where it holds Arabic: a picture of its own, width and height in
// out2; 0 when there is no font.
int tb_text_line(const char* text, int pixels, int* out2);
// The width and height of that line, without drawing it.
void tb_text_measure(const char* text, int pixels, float* out2);

// A clip of this many frames, silent until filled; 0 when the browser has no sound.
int tb_audio_clip_begin(int frames, int channels, int rate);
// Frames from..from+count of it, channels interleaved, 16 bits.
void tb_audio_clip_fill(int clip, const short* samples, int from, int count);
// Whether sound plays now: not before the first touch, nor while the page is hidden.
int tb_audio_running();
void tb_audio_play(int voice, int clip, float volume, int loop);
void tb_audio_stop(int voice);
// One voice held where it stands, and going on from there.
void tb_audio_voice_pause(int voice, int paused);
void tb_audio_voice_volume(int voice, float volume);
void tb_audio_volume(float volume);
void tb_audio_pause(int paused);

// 1 and *text (malloc) when stored, 0 when nothing is, -1 and *error (malloc) when it cannot be read.
int tb_storage_read(const char* key, char** text, char** error);
int tb_storage_write(const char* key, const char* text, char** error);

int tb_open_url(const char* url);
int tb_online();
int tb_full_screen();
void tb_set_full_screen(int on);
// The page's own options (its query string); null when not given.
char* tb_page_option(const char* name);
void tb_page_first_frame(double runSeconds);
void tb_page_still();
void tb_page_quit();
// The browser's languages, most wanted first, one a line (navigator.languages).
char* tb_page_languages();
// The page's own words in the game's language: its title, its full-screen
// button and the note shown when the game ends.
void tb_page_speak(const char* code, int rightToLeft, const char* title, const char* fullScreen, const char* thanks);
}
