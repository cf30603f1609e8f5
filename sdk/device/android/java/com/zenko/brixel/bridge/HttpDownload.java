package com.zenko.brixel.bridge;

import java.io.ByteArrayOutputStream;
import java.io.IOException;
import java.io.InputStream;
import java.net.HttpURLConnection;
import java.net.URL;
import java.util.Timer;
import java.util.TimerTask;

/**
 * One download for native code, on the caller's thread: http and https only, redirects followed
 * here (so that every hop's scheme is checked) up to a limit, a cap on the body, a connect
 * time-out and one for the whole transfer. cancel() may come from any thread and ends a transfer
 * that is waiting.
 */
public final class HttpDownload {
    private static final Timer EXPIRY = new Timer("brixel-http-expiry", true);

    private final int maxBytes;
    private final int connectTimeoutMs;
    private final int totalTimeoutMs;
    private final int maxRedirects;
    private volatile HttpURLConnection connection;
    private volatile String stopped;

    public HttpDownload(int maxBytes, int connectTimeoutMs, int totalTimeoutMs, int maxRedirects) {
        this.maxBytes = maxBytes;
        this.connectTimeoutMs = connectTimeoutMs;
        this.totalTimeoutMs = totalTimeoutMs;
        this.maxRedirects = maxRedirects;
    }

    public byte[] fetch(String address) throws IOException {
        TimerTask expiry = new TimerTask() {
            @Override
            public void run() {
                stop("timed out after " + totalTimeoutMs + " ms");
            }
        };
        EXPIRY.schedule(expiry, totalTimeoutMs);
        try {
            return follow(new URL(address));
        } catch (IOException e) {
            String reason = stopped;
            throw reason != null ? new IOException(reason, e) : e;
        } finally {
            expiry.cancel();
        }
    }

    public void cancel() {
        stop("cancelled");
    }

    private void stop(String reason) {
        stopped = reason;
        HttpURLConnection open = connection;
        if (open != null) open.disconnect();
    }

    private byte[] follow(URL url) throws IOException {
        for (int hop = 0; ; ++hop) {
            String scheme = url.getProtocol();
            if (!scheme.equals("http") && !scheme.equals("https")) throw new IOException("not a web address: " + url);
            HttpURLConnection open = (HttpURLConnection) url.openConnection();
            open.setInstanceFollowRedirects(false);
            open.setConnectTimeout(connectTimeoutMs);
            open.setReadTimeout(totalTimeoutMs);
            open.setUseCaches(false);
            connection = open;
            try {
                if (stopped != null) throw new IOException(stopped);
                int code = open.getResponseCode();
                if (code >= 300 && code < 400 && code != 304) {
                    if (hop == maxRedirects) throw new IOException("more than " + maxRedirects + " redirects");
                    String location = open.getHeaderField("Location");
                    if (location == null) throw new IOException("a redirect without a location");
                    url = new URL(url, location);
                    continue;
                }
                if (code < 200 || code >= 300) throw new IOException("the server answered " + code);
                return body(open);
            } finally {
                open.disconnect();
            }
        }
    }

    private byte[] body(HttpURLConnection open) throws IOException {
        if (open.getContentLengthLong() > maxBytes) throw tooLarge();
        ByteArrayOutputStream out = new ByteArrayOutputStream();
        byte[] buffer = new byte[16 * 1024];
        try (InputStream in = open.getInputStream()) {
            for (int n; (n = in.read(buffer)) > 0; ) {
                // A body without a declared length, or with a false one, is cut off here.
                if (out.size() + n > maxBytes) throw tooLarge();
                out.write(buffer, 0, n);
            }
        }
        return out.toByteArray();
    }

    private IOException tooLarge() {
        return new IOException("larger than " + maxBytes + " bytes");
    }
}
