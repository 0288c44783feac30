// The browser build in headless Chromium on a phone-sized portrait screen
// with touch, served on loopback by run.sh. Each check prints "ok" or
// "FAIL"; the last line counts them, and the exit code is 1 on a failure.
//
//   node browser_test.mjs BASE_URL REFERENCE_DIR
//
// REFERENCE_DIR holds what run.sh made with the native build: played.db (a
// returning player's settings), guided.db (one who never answered the
// privacy question), ip.txt and geo/ (the look-ups' answers), wave.txt (the pointer script that clears
// the first wave), wave.out (`lanehold --headless` on it) and menu.png (the
// desktop window's main menu).
import fs from 'node:fs';
import {createRequire} from 'node:module';
import path from 'node:path';

// puppeteer-core is installed into the build folder (run.sh), not beside
// this file.
const puppeteer = createRequire(path.join(process.env.LANEHOLD_NODE_MODULES, 'x'))('puppeteer-core');

const [base, reference] = process.argv.slice(2);
// 360 x 640 points at 1.5 pixels a point: the desktop window's 540 x 960.
const phone = {width: 360, height: 640, deviceScaleFactor: 1.5, isMobile: true, hasTouch: true};
const waveFrames = 3450;
let passed = 0;
let failed = 0;

function check(name, ok, detail) {
  if (ok) {
    passed++;
    console.log(`ok   ${name}`);
  } else {
    failed++;
    console.log(`FAIL ${name}${detail ? ': ' + detail : ''}`);
  }
}

function outcome(lines) {
  return lines.find((line) => line.includes('Ran ') && line.includes(' frames: page')) ?? '';
}

function state(lines) {
  const line = lines.find((text) => text.startsWith('{"restored"'));
  return line ? JSON.parse(line) : null;
}

// Opens the page with these options and collects its printed lines until
// the run reports it finished.
async function play(context, query, timeoutSeconds, hang) {
  const page = await context.newPage();
  await page.setViewport(phone);
  // Requests for addresses containing `hang` are never answered.
  if (hang) {
    await page.setRequestInterception(true);
    page.on('request', (request) => {
      if (!request.url().includes(hang)) request.continue();
    });
  }
  const lines = [];
  page.on('console', (message) => {
    lines.push(message.text());
    if (process.env.LANEHOLD_WEB_VERBOSE) console.log('  page: ' + message.text().slice(0, 200));
  });
  page.on('pageerror', (error) => lines.push('pageerror: ' + error.message));
  await page.goto(`${base}/lanehold.html?${query}`, {waitUntil: 'load'});
  await page.waitForFunction(() => window.laneholdDone === true, {
    timeout: timeoutSeconds * 1000, polling: 200,
  }).catch(() => {});
  return {page, lines};
}

function query(options) {
  const parts = [];
  for (const arg of options.args ?? []) parts.push('arg=' + encodeURIComponent(arg));
  if (options.script !== undefined) parts.push('script=' + encodeURIComponent(options.script));
  if (options.settings) parts.push('settings=' + encodeURIComponent(options.settings));
  return parts.join('&');
}

async function waitForStorage(page) {
  await page.waitForFunction(() => Module.laneholdStorage.idle(), {timeout: 30000, polling: 100});
  return page.evaluate(() => Module.laneholdStorage.failures);
}

// Mean difference per channel (0-255) between the canvas picture and a
// PNG, both 540 x 960, and the spread of the picture's brightness.
async function compareWithPng(page, png) {
  const picture = await page.screenshot({encoding: 'base64'});
  return page.evaluate(async (a, b) => {
    const load = async (data) => {
      const image = new Image();
      image.src = 'data:image/png;base64,' + data;
      await image.decode();
      const canvas = new OffscreenCanvas(540, 960);
      const context = canvas.getContext('2d');
      context.drawImage(image, 0, 0, 540, 960);
      return context.getImageData(0, 0, 540, 960).data;
    };
    const [ours, theirs] = [await load(a), await load(b)];
    let difference = 0;
    let sum = 0;
    let squares = 0;
    const count = ours.length / 4;
    for (let i = 0; i < ours.length; i += 4) {
      for (let c = 0; c < 3; c++) difference += Math.abs(ours[i + c] - theirs[i + c]);
      const brightness = (ours[i] + ours[i + 1] + ours[i + 2]) / 3;
      sum += brightness;
      squares += brightness * brightness;
    }
    const mean = sum / count;
    return {difference: difference / (count * 3), spread: Math.sqrt(squares / count - mean * mean)};
  }, picture, png);
}

// Mean difference per channel between two screenshots inside a rectangle
// of screen pixels.
async function regionDifference(page, first, second, box) {
  return page.evaluate(async (a, b, r) => {
    const load = async (data) => {
      const image = new Image();
      image.src = 'data:image/png;base64,' + data;
      await image.decode();
      const canvas = new OffscreenCanvas(image.width, image.height);
      const context = canvas.getContext('2d');
      context.drawImage(image, 0, 0);
      return context.getImageData(r.x, r.y, r.width, r.height).data;
    };
    const [one, two] = [await load(a), await load(b)];
    let difference = 0;
    for (let i = 0; i < one.length; i += 4) {
      for (let c = 0; c < 3; c++) difference += Math.abs(one[i + c] - two[i + c]);
    }
    return difference / ((one.length / 4) * 3);
  }, first, second, box);
}

const browser = await puppeteer.launch({
  executablePath: process.env.CHROMIUM ?? '/usr/bin/chromium',
  headless: true,
  // No GPU here: WebGL2 on the CPU.
  args: ['--no-sandbox', '--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--mute-audio'],
});
const settings = `${base}/reference/played.db`;

try {
  // The main menu, as the desktop window draws it.
  {
    const context = await browser.createBrowserContext();
    const {page, lines} = await play(context, query({args: ['--frames', '70'], settings}), 60);
    check('the page loads and runs its frames', outcome(lines) !== '', lines.slice(-5).join(' | '));
    const menu = fs.readFileSync(path.join(reference, 'menu.png')).toString('base64');
    const {difference, spread} = await compareWithPng(page, menu);
    await page.screenshot({path: path.join(reference, 'browser_menu.png')});
    check('the main menu is drawn, not a blank canvas', spread > 20, `brightness spread ${spread.toFixed(1)}`);
    check('the main menu matches the desktop window', difference < 12, `mean difference ${difference.toFixed(1)}`);
    check('nothing failed on the page', !lines.some((line) => line.startsWith('pageerror')),
          lines.filter((line) => line.startsWith('pageerror')).join(' | '));
    // The favicon and the manifest with its icons are served beside the page.
    const served = await page.evaluate(async () => {
      const manifest = await (await fetch(document.querySelector('link[rel=manifest]').href)).json();
      const files = [document.querySelector('link[rel=icon]').href,
                     ...manifest.icons.map((icon) => new URL(icon.src, location.href).href)];
      return Promise.all(files.map(async (file) => {
        const answer = await fetch(file);
        return answer.ok && answer.headers.get('content-type') === 'image/png';
      }));
    }).catch((error) => [String(error)]);
    check('the page has its favicon and a manifest with icons', served.length === 3 && served.every((ok) => ok === true),
          JSON.stringify(served));
    await context.close();
  }

  // Real touches: play is pressed, a soldier dragged from its base into the
  // field, through the browser's touch events.
  {
    const context = await browser.createBrowserContext();
    const {page, lines} = await play(context, query({args: ['--frames', '900'], settings}), 1);
    const points = (x, y) => ({x: x / phone.deviceScaleFactor, y: y / phone.deviceScaleFactor});
    await page.waitForFunction(() => Module.calledRun === true, {timeout: 60000});
    await new Promise((done) => setTimeout(done, 3000));  // past the loading cover
    const play_ = points(270, 705);
    await page.touchscreen.tap(play_.x, play_.y);
    const audio = await page.evaluate(() => Module.SDL2?.audioContext?.state ?? 'none');
    check('the sound plays once the page was touched', audio === 'running', audio);
    await new Promise((done) => setTimeout(done, 3000));  // the battle comes in
    const from = points(170, 775);
    const to = points(270, 650);
    const before = await page.screenshot({encoding: 'base64'});
    await page.touchscreen.touchStart(from.x, from.y);
    for (let step = 1; step <= 8; step++) {
      await page.touchscreen.touchMove(from.x + ((to.x - from.x) * step) / 8, from.y + ((to.y - from.y) * step) / 8);
      await new Promise((done) => setTimeout(done, 50));
    }
    await new Promise((done) => setTimeout(done, 300));
    const held = await page.screenshot({encoding: 'base64'});
    await page.touchscreen.touchEnd();
    fs.writeFileSync(path.join(reference, 'browser_battle.png'), Buffer.from(held, 'base64'));
    // The page hidden (another tab, the home screen) pauses the game at
    // once, without waiting for a frame; shown again, it goes on.
    const copiesBefore = await page.evaluate(() => Module.laneholdStorage.copies);
    const visibility = (hidden) => page.evaluate((value) => {
      Object.defineProperty(document, 'hidden', {value, configurable: true});
      document.dispatchEvent(new Event('visibilitychange'));
    }, hidden);
    await visibility(true);
    const pausedAt = lines.length;
    const paused = lines.slice(pausedAt - 20).some((text) => text.includes('pause True'));
    await page.waitForFunction(() => Module.laneholdStorage.idle(), {timeout: 30000});
    const copiesAfter = await page.evaluate(() => Module.laneholdStorage.copies);
    await visibility(false);
    await new Promise((done) => setTimeout(done, 500));
    check('a hidden page pauses the game and stores it', paused && copiesAfter > copiesBefore,
          `paused ${paused}, storage copies ${copiesBefore} -> ${copiesAfter}`);
    check('a page shown again goes on', lines.slice(pausedAt).some((text) => text.includes('pause False')),
          lines.slice(pausedAt).filter((text) => text.includes('pause')).join(' | '));
    // Turned on its side, the phone shows the portrait box at full height,
    // drawn at the device's pixels.
    await page.setViewport({...phone, width: phone.height, height: phone.width});
    await new Promise((done) => setTimeout(done, 1000));
    const turned = await page.evaluate(() => [Module.canvas.width, Module.canvas.height]);
    await page.setViewport(phone);
    await new Promise((done) => setTimeout(done, 1000));
    const upright = await page.evaluate(() => [Module.canvas.width, Module.canvas.height]);
    const near = (size, wanted) => Math.abs(size[0] - wanted[0]) <= 1 && Math.abs(size[1] - wanted[1]) <= 1;
    check('the canvas follows the phone turning', near(turned, [304, 540]) && near(upright, [540, 960]),
          `on its side ${turned}, upright ${upright}`);
    await page.waitForFunction(() => window.laneholdDone === true, {timeout: 120000, polling: 200}).catch(() => {});
    const line = outcome(lines);
    check('a touch on play starts the wave', / page 1,/.test(line) || / page 2,/.test(line), line);
    // The soldier follows the finger: gone from its base, drawn at the
    // finger in the field.
    const base = await regionDifference(page, before, held, {x: 140, y: 740, width: 60, height: 80});
    const field = await regionDifference(page, before, held, {x: 235, y: 590, width: 70, height: 80});
    check('a dragged soldier leaves its base for the field', base > 15 && field > 15,
          `change at the base ${base.toFixed(1)}, in the field ${field.toFixed(1)}`);
    await context.close();
  }

  // A player who never answered the privacy question: with no addresses
  // the region is unknown, so the terms page stands over the menu and takes
  // the touches until Accept; with the look-ups answering from outside the
  // European Union (the browser's fetch, served beside the page) it never
  // shows and the first touch reaches the menu.
  {
    const guided = `${base}/reference/guided.db`;
    const lookups = ['--service', `ipEchoUrl=${base}/reference/ip.txt`,
                     '--service', `geolocationUrl=${base}/reference/geo`];
    const cases = [
      {name: 'no addresses', args: [], asked: true},
      {name: 'an answer from outside the Union', args: lookups, asked: false},
      // Given up after its bound: the request is cancelled while it runs.
      {name: 'a look-up that never answers', args: lookups, asked: true, hang: '/geo/'},
    ];
    const asking = (lines) => lines.some((text) => text.includes('asking on the terms page'));
    for (const {name, args, asked, hang} of cases) {
      const context = await browser.createBrowserContext();
      const {page, lines} =
          await play(context, query({args: [...args, '--frames', '900'], settings: guided}), 1, hang);
      const points = (x, y) => ({x: x / phone.deviceScaleFactor, y: y / phone.deviceScaleFactor});
      await page.waitForFunction(() => Module.calledRun === true, {timeout: 60000});
      // Past the loading cover and the look-ups (2 s for one left unanswered).
      await new Promise((done) => setTimeout(done, hang ? 5000 : 3000));
      const play_ = points(270, 705);
      if (asked) {
        // Play lies under the page's panel: a touch there leaves the page
        // as it was; Accept takes it away.
        const panel = {x: 60, y: 200, width: 420, height: 250};
        const shown = await page.screenshot({encoding: 'base64'});
        fs.writeFileSync(path.join(reference, 'browser_terms.png'), Buffer.from(shown, 'base64'));
        await page.touchscreen.tap(play_.x, play_.y);
        await new Promise((done) => setTimeout(done, 1000));
        const pressed = await regionDifference(page, shown, await page.screenshot({encoding: 'base64'}), panel);
        // Accept is the right one of the two answers under the panel's text.
        const accept = points(370, 710);
        await page.touchscreen.tap(accept.x, accept.y);
        await new Promise((done) => setTimeout(done, 1500));  // the page fades out
        const accepted = await regionDifference(page, shown, await page.screenshot({encoding: 'base64'}), panel);
        check(`${name}: the terms page takes the touch on play, and Accept takes the page away`,
              pressed < 5 && accepted > 15, `change after play ${pressed.toFixed(1)}, after Accept ${accepted.toFixed(1)}`);
      }
      await page.touchscreen.tap(play_.x, play_.y);
      await page.waitForFunction(() => window.laneholdDone === true, {timeout: 120000, polling: 200}).catch(() => {});
      check(`${name}: the terms page is ${asked ? '' : 'not '}shown`, asking(lines) === asked,
            lines.filter((text) => /Privacy|IP|in_eu|Timeout/.test(text)).join(' | '));
      check(`${name}: nothing failed on the page`, !lines.some((text) => text.startsWith('pageerror')),
            lines.filter((text) => text.startsWith('pageerror')).join(' | '));
      const line = outcome(lines);
      check(`${name}: a touch on play then starts the wave`, / page 1,/.test(line) || / page 2,/.test(line), line);
      await context.close();
    }
  }

  // The scripted wave gives the simulator's outcome, and a reload brings
  // the saved progress back.
  {
    const context = await browser.createBrowserContext();
    const script = fs.readFileSync(path.join(reference, 'wave.txt'), 'utf8');
    const {page, lines} = await play(context, query({args: ['--frames', String(waveFrames)], script, settings}),
                                     600);
    const native = fs.readFileSync(path.join(reference, 'wave.out'), 'utf8').split('\n');
    const ours = outcome(lines).replace(/^\[info\] /, '');
    const theirs = outcome(native).replace(/^\[info\] /, '');
    check('the wave ends as in the headless simulator', ours !== '' && ours === theirs,
          `browser "${ours}", native "${theirs}"`);
    const played = state(lines);
    const failures = await waitForStorage(page);
    check('every save reached the browser storage', failures === 0, `${failures} failed copies`);
    await page.close();

    const again = await play(context, query({args: ['--frames', '60']}), 120);
    const restored = state(again.lines)?.restored;
    const wanted = played?.final;
    // Coins left waiting on the level-end screen are banked at the next start.
    const left = lines.map((text) => /Level end: (\d+) coins to collect/.exec(text)).filter(Boolean).pop();
    const waiting = left ? Number(left[1]) : 0;
    check('a reload restores the wave index and the money, the coins left to collect banked',
          restored && wanted && restored.wave === wanted.wave && restored.money === wanted.money + waiting &&
              restored.level === wanted.level,
          `restored ${JSON.stringify(restored && {wave: restored.wave, money: restored.money, level: restored.level})}` +
              `, saved ${JSON.stringify(wanted && {wave: wanted.wave, money: wanted.money, level: wanted.level})}`);
    check('the cleared wave left progress to restore', wanted && wanted.wave > 0, JSON.stringify(wanted?.wave));

    // A second tab on the same storage would write its stale copy over the
    // first one's progress: it does not start.
    const second = await context.newPage();
    await second.setViewport(phone);
    await second.goto(`${base}/lanehold.html?arg=--frames&arg=60`, {waitUntil: 'load'});
    await second.waitForFunction(() => document.getElementById('status')?.textContent.includes('another tab'),
                                 {timeout: 30000}).catch(() => {});
    const refused = await second.evaluate(() => ({
      text: document.getElementById('status')?.textContent ?? '', ran: Module.calledRun === true,
    }));
    check('a second tab does not play over the first', refused.text.includes('another tab') && !refused.ran,
          JSON.stringify(refused));
    await context.close();
  }
} finally {
  await browser.close();
}

console.log(`browser: ${passed} passed, ${failed} failed`);
process.exit(failed === 0 ? 0 : 1);
