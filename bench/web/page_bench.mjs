// The page in headless Chromium: start-up to the first presented frame (navigation start to
// the game's "Window: first frame presented", new profile each run) and, on the home screen
// and then during play, the animation frames per second and the main thread's busy share.
// Usage: node page_bench.mjs URL RUNS PROFILE_ROOT
import fs from 'node:fs';
import path from 'node:path';
import puppeteer from 'puppeteer-core';

const [url, runs, root] = process.argv.slice(2);
const args = ['--headless=new', '--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
              '--disable-component-update', '--disable-sync'];
if (process.getuid() === 0) args.push('--no-sandbox');
const sleep = (ms) => new Promise((done) => setTimeout(done, ms));
const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];

async function frameRate(page, client, seconds) {
    const before = (await client.send('Performance.getMetrics')).metrics;
    const frames = await page.evaluate((ms) => new Promise((done) => {
        let count = 0;
        const start = performance.now();
        const step = () => (performance.now() - start < ms ? (++count, requestAnimationFrame(step)) : done(count));
        requestAnimationFrame(step);
    }), seconds * 1000);
    const after = (await client.send('Performance.getMetrics')).metrics;
    const busy = (name) => after.find((m) => m.name === name).value - before.find((m) => m.name === name).value;
    return {fps: frames / seconds, busy: busy('TaskDuration') / seconds};
}

const startups = [];
let rates = null;
for (let run = 0; run < Number(runs); ++run) {
    const profile = fs.mkdtempSync(path.join(root, 'profile-'));
    const browser = await puppeteer.launch({executablePath: '/usr/bin/chromium', headless: true, args, userDataDir: profile});
    const page = await browser.newPage();
    await page.setViewport({width: 405, height: 720, deviceScaleFactor: 2, isMobile: true, hasTouch: true});
    let firstFrame = null;
    page.on('console', (message) => {
        if (firstFrame === null && /Window: first frame presented/.test(message.text())) firstFrame = Date.now();
    });
    const start = Date.now();
    await page.goto(url);
    while (firstFrame === null && Date.now() - start < 60000) await sleep(20);
    startups.push(firstFrame - start);
    if (run === 0) {
        const client = await page.createCDPSession();
        await client.send('Performance.enable');
        await sleep(8000);  // past the splash
        const home = await frameRate(page, client, 5);
        await page.touchscreen.tap(202, 336);
        await sleep(1500);
        const tapping = (async () => { for (let i = 0; i < 12; ++i) { await page.touchscreen.tap(94 + (i % 3) * 109, 569); await sleep(400); } })();
        const play = await frameRate(page, client, 5);
        await tapping;
        rates = {home, play};
    }
    await browser.close();
}
console.log(JSON.stringify({startupMs: {median: median(startups), all: startups}, ...rates}));
