-- The certificate kinds (head Q040) the certificate request and issue screens offer: the
-- employment and career certificates and the two withholding receipts.
INSERT INTO ZX010MS (HEAD, DETAIL, DETAIL_NAME, ITEM15) VALUES
    ('Q040', ' ', '재증명구분', NULL),
    ('Q040', '01', '재직증명서', '1'),
    ('Q040', '02', '경력증명서', '2'),
    ('Q040', '03', '근로소득원천징수영수증', '3'),
    ('Q040', '04', '갑종근로소득에대한소득세원천징수증명서', '4');
