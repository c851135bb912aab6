-- Point coupons: the reports read coupon lines and conversions by date, and the coupon numbers
-- of one kind letter are found by their fifth character.
CREATE INDEX IX_QI152MS_USE_DATE ON QI152MS (USE_DATE);
CREATE INDEX IX_QI150MS_ISSU_DATE ON QI150MS (ISSU_DATE);
