/* Our yardstick: the benchmark screen as the simplest SDL2 game would show it. It loads the
 * same PNGs with SDL_image, makes a texture of each, and every frame clears, copies the
 * background, the 30 sprites and the button with SDL_Renderer's software renderer and
 * presents, sleeping to the frame rate. tools/perf.sh runs it beside the game and reads the
 * same two log lines the game writes with --report-timing.
 *
 *   plain_sdl ART_DIR BUTTON_PNG [--frames N] [--fps N | --uncapped]
 *
 * ART_DIR holds Background.png and Sprite01.png ... Sprite30.png. Without --frames it runs
 * until the window is closed or it gets SIGTERM.
 */
#include <SDL.h>
#include <SDL_image.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>

static double seconds(clockid_t id) {
    struct timespec ts;
    clock_gettime(id, &ts);
    return (double)ts.tv_sec + (double)ts.tv_nsec * 1e-9;
}

static SDL_Texture* load(SDL_Renderer* r, const char* path) {
    SDL_Surface* s = IMG_Load(path);
    if (!s) {
        fprintf(stderr, "plain_sdl: cannot load %s: %s\n", path, IMG_GetError());
        exit(1);
    }
    SDL_Texture* t = SDL_CreateTextureFromSurface(r, s);
    SDL_FreeSurface(s);
    if (!t) {
        fprintf(stderr, "plain_sdl: no texture for %s: %s\n", path, SDL_GetError());
        exit(1);
    }
    return t;
}

int main(int argc, char** argv) {
    if (argc < 3) {
        fprintf(stderr, "usage: plain_sdl ART_DIR BUTTON_PNG [--frames N] [--fps N | --uncapped]\n");
        return 2;
    }
    long frames = -1;
    int fps = 24;
    for (int i = 3; i < argc; ++i) {
        if (!strcmp(argv[i], "--frames") && i + 1 < argc) frames = atol(argv[++i]);
        else if (!strcmp(argv[i], "--fps") && i + 1 < argc) fps = atoi(argv[++i]);
        else if (!strcmp(argv[i], "--uncapped")) fps = 0;
        else {
            fprintf(stderr, "plain_sdl: unknown argument %s\n", argv[i]);
            return 2;
        }
    }
    /* Frames go to the window as the game's do (X shared memory), not through an OpenGL
     * texture that a software rasterizer would draw again: what is compared is the loading
     * and the drawing. */
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        fprintf(stderr, "plain_sdl: %s\n", SDL_GetError());
        return 1;
    }
    IMG_Init(IMG_INIT_PNG);
    SDL_Window* w = SDL_CreateWindow("plain", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 1920, 1080, 0);
    SDL_Renderer* r = w ? SDL_CreateRenderer(w, -1, SDL_RENDERER_SOFTWARE) : NULL;
    if (!r) {
        fprintf(stderr, "plain_sdl: %s\n", SDL_GetError());
        return 1;
    }
    char path[4096];
    snprintf(path, sizeof path, "%s/Background.png", argv[1]);
    SDL_Texture* background = load(r, path);
    SDL_Texture* sprites[30];
    for (int i = 0; i < 30; ++i) {
        snprintf(path, sizeof path, "%s/Sprite%02d.png", argv[1], i + 1);
        sprites[i] = load(r, path);
    }
    SDL_Texture* button = load(r, argv[2]);

    double cpu0 = 0, wall0 = 0;
    long n = 0;
    int quit = 0;
    Uint64 next = SDL_GetPerformanceCounter(), freq = SDL_GetPerformanceFrequency();
    while (!quit && (frames < 0 || n < frames)) {
        SDL_Event e;
        while (SDL_PollEvent(&e))
            if (e.type == SDL_QUIT) quit = 1;
        SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
        SDL_RenderClear(r);
        SDL_RenderCopy(r, background, NULL, NULL);
        for (int i = 0; i < 30; ++i) {
            SDL_Rect d = {20 + 150 * (i % 10), 240 * (i / 10), 400, 600};
            SDL_RenderCopy(r, sprites[i], NULL, &d);
        }
        SDL_Rect b = {1660 - 210, 990 - 65, 420, 130};
        SDL_RenderCopy(r, button, NULL, &b);
        SDL_RenderPresent(r);
        if (n == 0) {
            printf("Start-up: first frame presented at %.6f s (wall clock)\n", seconds(CLOCK_REALTIME));
            fflush(stdout);
            cpu0 = seconds(CLOCK_PROCESS_CPUTIME_ID);
            wall0 = seconds(CLOCK_MONOTONIC);
        }
        ++n;
        if (fps > 0) {
            next += freq / (Uint64)fps;
            Uint64 now = SDL_GetPerformanceCounter();
            if (next > now) SDL_Delay((Uint32)((next - now) * 1000 / freq));
            else next = now;
        }
    }
    if (n > 1) {
        double cpu = seconds(CLOCK_PROCESS_CPUTIME_ID) - cpu0, wall = seconds(CLOCK_MONOTONIC) - wall0;
        printf("Timing: %ld frames after the first; CPU %.3f ms per frame, %.2f frames per second\n", n - 1,
               cpu * 1000 / (double)(n - 1), (double)(n - 1) / wall);
    }
    for (int i = 0; i < 30; ++i) SDL_DestroyTexture(sprites[i]);
    SDL_DestroyTexture(background);
    SDL_DestroyTexture(button);
    SDL_DestroyRenderer(r);
    SDL_DestroyWindow(w);
    IMG_Quit();
    SDL_Quit();
    return 0;
}
