// Opens a page of the browser build in headless Chromium and prints the
// line it prints that ends its run.
import {createRequire} from 'node:module';
import path from 'node:path';

const puppeteer = createRequire(path.join(process.env.LANEHOLD_NODE_MODULES, 'x'))('puppeteer-core');
const browser = await puppeteer.launch({
  executablePath: process.env.CHROMIUM ?? '/usr/bin/chromium', headless: true, args: ['--no-sandbox'],
});
try {
  const page = await browser.newPage();
  const line = new Promise((done) => page.on('console', (message) => {
    if (message.text().startsWith('crowd_frame_time:')) done(message.text());
  }));
  await page.goto(process.argv[2]);
  console.log(await line);
} finally {
  await browser.close();
}
